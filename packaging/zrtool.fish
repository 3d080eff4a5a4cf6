# fish completion for zrtool: its commands, their options, and the table names of a base
# (as zrtool schema lists them).
set -l commands schema check tokens actions new show get set attach diff lint call flow report history export import convert say ports info upload download read write firmware reset log clock fleet

# The words before the one being completed; $argv[1]: true when the last of them is one of $argv.
function __zrtool_after
    contains -- (commandline -opc)[-1] $argv
end

function __zrtool_tables
    zrtool schema 2>/dev/null | string trim | string replace -r '\s.*' ''
end

# A table name after the base, for the commands that take one.
function __zrtool_table_wanted
    set -l words (commandline -opc)
    switch "$words[2]"
        case schema
            return 0
        case actions
            test (count $words) -eq 2
        case show get set attach
            string match -q -- '*.zrc' $words[-1]
        case '*'
            return 1
    end
end

# The options of the command being typed, as its help lists them.
function __zrtool_options
    set -l words (commandline -opc)
    set -l command $words[2]
    test "$command" = fleet; and set command fleet $words[3]
    zrtool $command --help 2>/dev/null | string match -ar -- '--[a-z-]+' | sort -u
end

complete -c zrtool -f -n "not __fish_seen_subcommand_from $commands" -a "$commands"
complete -c zrtool -f -n "not __fish_seen_subcommand_from $commands" -l version -l help
complete -c zrtool -f -n "__fish_seen_subcommand_from fleet; and test (count (commandline -opc)) -eq 2" -a "add list facts backup diff write firmware report"
complete -c zrtool -f -n "__fish_seen_subcommand_from $commands; and string match -q -- '-*' (commandline -ct)" -a "(__zrtool_options)"
complete -c zrtool -f -n "__zrtool_table_wanted; and not string match -q -- '-*' (commandline -ct)" -a "(__zrtool_tables)"
complete -c zrtool -f -n "__zrtool_after --tables" -a "(string replace -r '[^,]*\$' '' -- (commandline -ct))(__zrtool_tables)"
complete -c zrtool -f -n "__zrtool_after --type" -a "29 28"
complete -c zrtool -f -n "__zrtool_after --voice" -a "ru en"
complete -c zrtool -f -n "__zrtool_after --replace-files --delete-files" -a "yes no"
complete -c zrtool -f -n "__zrtool_after --on-error" -a "stop retry skip"
complete -c zrtool -f -n "__zrtool_after --password-env" -a "(set -xn)"
complete -c zrtool -F -n "__zrtool_after --port" -a "(__fish_complete_path /dev/tty)"
