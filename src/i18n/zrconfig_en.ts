<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru_RU">
<context>
    <name>Binder</name>
    <message>
        <source>Редактор спец. комбинаций</source>
        <translation>Special combinations editor</translation>
    </message>
    <message>
        <source>Выбрать меню</source>
        <translation>Choose menu</translation>
    </message>
    <message>
        <source>Двойной щелчок - выбрать меню</source>
        <translation>Double click - choose menu</translation>
    </message>
</context>
<context>
    <name>Tfrm_check_query</name>
    <message>
        <source>Проверка базы</source>
        <translation>Base check</translation>
    </message>
    <message>
        <source>Да</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Показать</source>
        <translation>Show</translation>
    </message>
    <message>
        <source>Нет</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>Tfrm_msg_err_ari</name>
    <message>
        <source>Ошибка</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Остановить</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Повторить</source>
        <translation>Retry</translation>
    </message>
    <message>
        <source>Пропустить</source>
        <translation>Skip</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>Tfrm_msg_warn_query</name>
    <message>
        <source>Предупреждение</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Да</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Нет</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>Tfrm_msg_warn_query_all</name>
    <message>
        <source>Предупреждение</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Да</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Нет</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Да - для всех</source>
        <translation>Yes to all</translation>
    </message>
    <message>
        <source>Нет - для всех</source>
        <translation>No to all</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>std</name>
    <message>
        <source>Недопустимый тип действия</source>
        <translation>Invalid action type</translation>
    </message>
    <message>
        <source>таймаут</source>
        <translation>timeout</translation>
    </message>
    <message>
        <source>факс</source>
        <translation>fax</translation>
    </message>
    <message>
        <source>УАТС </source>
        <translation>PBX </translation>
    </message>
    <message>
        <source>все ошибки</source>
        <translation>all errors</translation>
    </message>
    <message>
        <source>&apos; не является целым числом</source>
        <translation>&apos; is not an integer</translation>
    </message>
    <message>
        <source>язык </source>
        <translation>language </translation>
    </message>
    <message>
        <source>нет файла</source>
        <translation>no file</translation>
    </message>
    <message>
        <source>, %.1f с</source>
        <translation>, %.1f s</translation>
    </message>
    <message>
        <source>Вне допустимого диапазона значений</source>
        <translation>Value out of range</translation>
    </message>
    <message>
        <source>Недопустимая длина строки</source>
        <translation>Invalid string length</translation>
    </message>
    <message>
        <source>Недопустимый символ</source>
        <translation>Invalid character</translation>
    </message>
    <message>
        <source>Недопустимый символ в файле: </source>
        <translation>Invalid character in file: </translation>
    </message>
    <message>
        <source>чтение</source>
        <translation>read</translation>
    </message>
    <message>
        <source>запись</source>
        <translation>write</translation>
    </message>
    <message>
        <source>Тайм-аут при чтении</source>
        <translation>Time-out while reading</translation>
    </message>
    <message>
        <source>Тайм-аут при записи</source>
        <translation>Time-out while writing</translation>
    </message>
    <message>
        <source>Неверный код объекта</source>
        <translation>Wrong object code</translation>
    </message>
    <message>
        <source>Неверное значение поля</source>
        <translation>Wrong field value</translation>
    </message>
    <message>
        <source>Тайм-аут при загрузке файла</source>
        <translation>Time-out while transferring the file</translation>
    </message>
    <message>
        <source>Ошибка CRC при загрузке файла</source>
        <translation>CRC error while transferring the file</translation>
    </message>
    <message>
        <source>Ошибка блока при загрузке файла</source>
        <translation>Block error while transferring the file</translation>
    </message>
    <message>
        <source>Слишком много сбоев при загрузке файла</source>
        <translation>Too many failures while transferring the file</translation>
    </message>
    <message>
        <source>Файл с таким именем уже существует</source>
        <translation>A file with this name already exists</translation>
    </message>
    <message>
        <source>Файл не найден</source>
        <translation>File not found</translation>
    </message>
    <message>
        <source>Недопустимое имя файла</source>
        <translation>Invalid file name</translation>
    </message>
    <message>
        <source>Неверный пароль</source>
        <translation>Wrong password</translation>
    </message>
    <message>
        <source>Не удалось записать файл сообщения</source>
        <translation>Could not write the message file</translation>
    </message>
    <message>
        <source>Нет файла сообщения или он не читается</source>
        <translation>No message file, or it cannot be read</translation>
    </message>
    <message>
        <source>Не удалось сохранить файл сообщения в WAV</source>
        <translation>Could not save the message file as WAV</translation>
    </message>
    <message>
        <source>Файл не удалось преобразовать в формат устройства (нужен WAV PCM)</source>
        <translation>The file could not be converted to the unit&apos;s format (a PCM WAV is needed)</translation>
    </message>
    <message>
        <source>Неизвестная ошибка устройства (код </source>
        <translation>Unknown unit error (code </translation>
    </message>
    <message>
        <source> байт</source>
        <translation> bytes</translation>
    </message>
    <message>
        <source>Файл не найден: </source>
        <translation>File not found: </translation>
    </message>
    <message>
        <source>Не удалось прочитать файл: </source>
        <translation>Could not read the file: </translation>
    </message>
    <message>
        <source>Файл прошивки пуст: </source>
        <translation>The firmware file is empty: </translation>
    </message>
    <message>
        <source>Имя файла </source>
        <translation>The file name </translation>
    </message>
    <message>
        <source> не похоже на прошивку этого типа устройства (</source>
        <translation> does not look like firmware for this unit type (</translation>
    </message>
    <message>
        <source>). Всё равно загрузить?</source>
        <translation>). Load it anyway?</translation>
    </message>
    <message>
        <source> (имелось в виду </source>
        <translation> (did you mean </translation>
    </message>
    <message>
        <source>? в </source>
        <translation>? at </translation>
    </message>
    <message>
        <source> русская буква </source>
        <translation> Russian letter </translation>
    </message>
    <message>
        <source> (может быть, </source>
        <translation> (perhaps </translation>
    </message>
    <message>
        <source>не удалось прочитать звук: </source>
        <translation>could not read the sound: </translation>
    </message>
    <message>
        <source>в файле нет звука</source>
        <translation>the file holds no sound</translation>
    </message>
    <message>
        <source>в записи только тишина</source>
        <translation>the recording is only silence</translation>
    </message>
    <message>
        <source>не удалось записать </source>
        <translation>could not write </translation>
    </message>
    <message>
        <source>нет текста</source>
        <translation>no text</translation>
    </message>
    <message>
        <source>нет голоса </source>
        <translation>no voice </translation>
    </message>
    <message>
        <source>скорость речи </source>
        <translation>speech rate </translation>
    </message>
    <message>
        <source>синтез речи: </source>
        <translation>speech synthesis: </translation>
    </message>
    <message>
        <source>синтезатор не произнёс ни звука</source>
        <translation>the synthesiser did not produce a sound</translation>
    </message>
    <message>
        <source>Graphviz не запускается</source>
        <translation>Graphviz does not start</translation>
    </message>
    <message>
        <source>схема не прочитана</source>
        <translation>the diagram was not read</translation>
    </message>
    <message>
        <source>Graphviz не построил схему</source>
        <translation>Graphviz did not build the diagram</translation>
    </message>
    <message>
        <source>не показан</source>
        <translation>not shown</translation>
    </message>
    <message>
        <source>Доступ</source>
        <translation>Access</translation>
    </message>
    <message>
        <source>Интерфейс</source>
        <translation>Interface</translation>
    </message>
    <message>
        <source>Команды УАТС</source>
        <translation>PBX commands</translation>
    </message>
    <message>
        <source>Расписания для портов</source>
        <translation>Port timetables</translation>
    </message>
    <message>
        <source>Сквозной режим</source>
        <translation>Pass-through mode</translation>
    </message>
    <message>
        <source>Коды связи с УАТС</source>
        <translation>PBX signalling codes</translation>
    </message>
    <message>
        <source>Схема вызовов</source>
        <translation>Call flow</translation>
    </message>
    <message>
        <source>: не обычный файл</source>
        <translation>: not a regular file</translation>
    </message>
    <message>
        <source>частота дискретизации </source>
        <translation>sample rate </translation>
    </message>
    <message>
        <source> Гц вне пределов звука (1000..384000 Гц)</source>
        <translation> Hz is outside what a sound can have (1000..384000 Hz)</translation>
    </message>
    <message>
        <source>текст длиннее </source>
        <translation>the text is longer than </translation>
    </message>
    <message>
        <source> знаков: для подсказки это слишком много</source>
        <translation> characters: too much for a prompt</translation>
    </message>
    <message>
        <source>Graphviz не нарисовал схему в формате </source>
        <translation>Graphviz did not draw the diagram as </translation>
    </message>
    <message>
        <source>файл повреждён или не является звуком</source>
        <translation>the file is damaged or is not a sound</translation>
    </message>
    <message>
        <source>такая кодировка звука не поддерживается</source>
        <translation>this sound encoding is not supported</translation>
    </message>
    <message>
        <source>текст</source>
        <translation>text</translation>
    </message>
    <message>
        <source>Сервер закрыл подключение сразу: порт устройства занят другим подключением (сервер: </source>
        <translation>The server closed the connection at once: the unit&apos;s port is held by another connection (the server: </translation>
    </message>
    <message>
        <source>ничего не сказал</source>
        <translation>said nothing</translation>
    </message>
    <message>
        <source>); закройте то подключение или разрешите серверу вытеснять его (kickolduser в ser2net)</source>
        <translation>); close that connection or let the server push it out (kickolduser in ser2net)</translation>
    </message>
    <message>
        <source>ошибка ввода</source>
        <translation>input error</translation>
    </message>
    <message>
        <source>ошибка набора</source>
        <translation>dialling error</translation>
    </message>
    <message>
        <source>занят</source>
        <translation>busy</translation>
    </message>
    <message>
        <source>занят (п/я)</source>
        <translation>busy (mailbox)</translation>
    </message>
    <message>
        <source>не отвечает</source>
        <translation>no answer</translation>
    </message>
    <message>
        <source>не отвечает (п/я)</source>
        <translation>no answer (mailbox)</translation>
    </message>
    <message>
        <source>оператор занят</source>
        <translation>operator busy</translation>
    </message>
    <message>
        <source>оператор не отвечает</source>
        <translation>operator does not answer</translation>
    </message>
    <message>
        <source>тишина</source>
        <translation>silence</translation>
    </message>
    <message>
        <source>занято</source>
        <translation>busy</translation>
    </message>
    <message>
        <source>нет ответа</source>
        <translation>no answer</translation>
    </message>
    <message>
        <source>отбой</source>
        <translation>hang-up</translation>
    </message>
    <message>
        <source>ошибка</source>
        <translation>error</translation>
    </message>
    <message>
        <source>ошибки</source>
        <translation>errors</translation>
    </message>
    <message>
        <source>ошибок</source>
        <translation>errors</translation>
    </message>
    <message>
        <source>неверный пробный звонок</source>
        <translation>wrong test call</translation>
    </message>
    <message>
        <source>неверных пробных звонка</source>
        <translation>wrong test calls</translation>
    </message>
    <message>
        <source>неверных пробных звонков</source>
        <translation>wrong test calls</translation>
    </message>
    <message>
        <source>%1 с</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>Устройства: %1</source>
        <translation>Units: %1</translation>
    </message>
    <message>
        <source>Составлен %1; устройств: %2</source>
        <translation>Made %1; units: %2</translation>
    </message>
    <message>
        <source>Устройство</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Порт</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Серийный номер</source>
        <translation>Serial number</translation>
    </message>
    <message>
        <source>Итог</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Отличия от базы</source>
        <translation>Differences from the base</translation>
    </message>
    <message>
        <source>Часы</source>
        <translation>Clock</translation>
    </message>
    <message>
        <source>Свободно</source>
        <translation>Free</translation>
    </message>
    <message>
        <source>Версия ПО</source>
        <translation>Software version</translation>
    </message>
    <message>
        <source>Последний снимок</source>
        <translation>Last backup</translation>
    </message>
    <message>
        <source>готово</source>
        <translation>done</translation>
    </message>
    <message>
        <source>время вышло</source>
        <translation>timed out</translation>
    </message>
    <message>
        <source>остановлено</source>
        <translation>stopped</translation>
    </message>
    <message>
        <source>не начато</source>
        <translation>not started</translation>
    </message>
    <message>
        <source>%1 мин</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>%1 ч</source>
        <translation>%1 h</translation>
    </message>
    <message>
        <source>%1 дн</source>
        <translation>%1 d</translation>
    </message>
    <message>
        <source>«%1» не годится в имя устройства: нужны буквы, цифры, «-», «_» или «.»</source>
        <translation>“%1” cannot name a unit: use letters, digits, “-”, “_” or “.”</translation>
    </message>
    <message>
        <source>связка ключей не дала пароль устройства %1</source>
        <translation>the keyring gave no password for unit %1</translation>
    </message>
    <message>
        <source>файла пароля %1 нет</source>
        <translation>the password file %1 does not exist</translation>
    </message>
    <message>
        <source>%1: не обычный файл</source>
        <translation>%1: not a regular file</translation>
    </message>
    <message>
        <source>файл пароля %1 принадлежит другому пользователю</source>
        <translation>the password file %1 belongs to another user</translation>
    </message>
    <message>
        <source>файл пароля %1 доступен не только владельцу (нужно chmod 600)</source>
        <translation>the password file %1 can be read by others than its owner (chmod 600 needed)</translation>
    </message>
    <message>
        <source>как в базе</source>
        <translation>as in the base</translation>
    </message>
    <message>
        <source>отличий от базы: %1</source>
        <translation>differences from the base: %1</translation>
    </message>
    <message>
        <source>в базе %1</source>
        <translation>the base has %1</translation>
    </message>
    <message>
        <source>%1 повреждено: его проверка не сходится (удалите файл или верните его из копии)</source>
        <translation>%1 is damaged: its check does not match (remove the file or bring it back from a copy)</translation>
    </message>
    <message>
        <source>%1 — не git-хранилище (и не пустая папка): снимки в него не кладутся</source>
        <translation>%1 is no git repository (and no empty folder): backups are not put into it</translation>
    </message>
    <message>
        <source>%1 — голое git-хранилище: снимкам нужна рабочая папка (клонируйте его и укажите клон)</source>
        <translation>%1 is a bare git repository: backups need a working folder (clone it and name the clone)</translation>
    </message>
    <message>
        <source>в git-хранилище %1 лежит %2, в котором есть пароли: перенесите его или выберите другое хранилище</source>
        <translation>the git repository %1 holds %2, which has passwords in it: move it or choose another repository</translation>
    </message>
    <message>
        <source>Сервер сбросил подключение сразу, ничего не сказав: порт устройства может быть занят другим подключением, или сервер не принимает подключений с этого адреса</source>
        <translation>The server reset the connection at once without a word: the unit&apos;s port may be held by another connection, or the server takes no connections from this address</translation>
    </message>
    <message>
        <source>Файлы загружены полностью не раньше</source>
        <translation>Files last fetched whole no earlier than</translation>
    </message>
    <message>
        <source>почтовые ящики</source>
        <translation>mailboxes</translation>
    </message>
    <message>
        <source>группы номеров</source>
        <translation>number groups</translation>
    </message>
    <message>
        <source>клавиши меню</source>
        <translation>menu keys</translation>
    </message>
</context>
<context>
    <name>zr</name>
    <message>
        <source>Действие по умолчанию (из профиля)</source>
        <translation>Default action (from the profile)</translation>
    </message>
    <message>
        <source>Разорвать соединение</source>
        <translation>Disconnect</translation>
    </message>
    <message>
        <source>Игнорировать событие</source>
        <translation>Ignore the event</translation>
    </message>
    <message>
        <source>Ошибка ввода</source>
        <translation>Input error</translation>
    </message>
    <message>
        <source>Перевести вызов на оператора</source>
        <translation>Transfer the call to the operator</translation>
    </message>
    <message>
        <source>Перейти к другому меню</source>
        <translation>Go to another menu</translation>
    </message>
    <message>
        <source>Повторить меню</source>
        <translation>Repeat the menu</translation>
    </message>
    <message>
        <source>Вернуться к предыдущему меню</source>
        <translation>Back to the previous menu</translation>
    </message>
    <message>
        <source>Вернуться к стартовому меню</source>
        <translation>Back to the start menu</translation>
    </message>
    <message>
        <source>Перевести вызов на номер от пользователя</source>
        <translation>Transfer the call to a number from the caller</translation>
    </message>
    <message>
        <source>Перевести вызов на фиксированный  номер</source>
        <translation>Transfer the call to a fixed number</translation>
    </message>
    <message>
        <source>Повторить перевод вызова</source>
        <translation>Repeat the call transfer</translation>
    </message>
    <message>
        <source>Перевести вызов на номер от УАТС</source>
        <translation>Transfer the call to a number from the PBX</translation>
    </message>
    <message>
        <source>Оставить сообщение на номер  от пользователя</source>
        <translation>Leave a message for a number from the caller</translation>
    </message>
    <message>
        <source>Оставить сообщение  на фиксированный номер</source>
        <translation>Leave a message for a fixed number</translation>
    </message>
    <message>
        <source>Оставить сообщение на  номер перевода</source>
        <translation>Leave a message for the transfer number</translation>
    </message>
    <message>
        <source>Оставить сообщение  на номер  от УАТС</source>
        <translation>Leave a message for a number from the PBX</translation>
    </message>
    <message>
        <source>Читать сообщения - номер от пользователя</source>
        <translation>Read messages - number from the caller</translation>
    </message>
    <message>
        <source>Читать сообщения - фиксированный номер</source>
        <translation>Read messages - fixed number</translation>
    </message>
    <message>
        <source>Читать сообщения - номер от УАТС</source>
        <translation>Read messages - number from the PBX</translation>
    </message>
    <message>
        <source>Набор строки цифр</source>
        <translation>Dial a string of digits</translation>
    </message>
    <message>
        <source> на языке </source>
        <translation> in language </translation>
    </message>
    <message>
        <source> играет </source>
        <translation> plays </translation>
    </message>
    <message>
        <source>, у которого нет файла: задайте файл сообщения или выберите другое</source>
        <translation>, which has no file: set the message file or choose another message</translation>
    </message>
    <message>
        <source>, а его файла </source>
        <translation>, but its file </translation>
    </message>
    <message>
        <source> нет в папке сообщений: выберите файл заново</source>
        <translation> is not in the message folder: choose the file again</translation>
    </message>
    <message>
        <source>: номер не задан — укажите номер</source>
        <translation>: no number set — enter the number</translation>
    </message>
    <message>
        <source>: нет почтового ящика с номером владельца </source>
        <translation>: there is no mailbox with the owner number </translation>
    </message>
    <message>
        <source> — создайте ящик или исправьте номер</source>
        <translation> — create the mailbox or correct the number</translation>
    </message>
    <message>
        <source>Строка набора проигрывает </source>
        <translation>The dial string plays </translation>
    </message>
    <message>
        <source>, у которого нет файла: задайте файл сообщения или исправьте строку</source>
        <translation>, which has no file: set the message file or correct the string</translation>
    </message>
    <message>
        <source>Строка набора переходит к </source>
        <translation>The dial string goes to </translation>
    </message>
    <message>
        <source>, которое не настроено: настройте меню или исправьте строку</source>
        <translation>, which is not set up: set up the menu or correct the string</translation>
    </message>
    <message>
        <source>: начало (</source>
        <translation>: the start (</translation>
    </message>
    <message>
        <source>) не раньше конца (</source>
        <translation>) is not before the end (</translation>
    </message>
    <message>
        <source>Файла </source>
        <translation>The file </translation>
    </message>
    <message>
        <source>Файл </source>
        <translation>The file </translation>
    </message>
    <message>
        <source> нельзя преобразовать для устройства: выберите другой файл</source>
        <translation> cannot be converted for the unit: choose another file</translation>
    </message>
    <message>
        <source> в папке сообщений не назначен: он не будет записан в устройство</source>
        <translation> in the message folder is not assigned: it will not be written to the unit</translation>
    </message>
    <message>
        <source>Файлы сообщений займут </source>
        <translation>The message files will take </translation>
    </message>
    <message>
        <source> мин., а в устройстве помещается </source>
        <translation> min., but the unit holds </translation>
    </message>
    <message>
        <source> мин.: сократите или уберите сообщения</source>
        <translation> min.: shorten or remove messages</translation>
    </message>
    <message>
        <source> мин., а при последнем подключении в устройстве было свободно </source>
        <translation> min., but at the last connection the unit had free </translation>
    </message>
    <message>
        <source> мин.: запись поместится, только если заменит сообщения, которые уже есть в устройстве</source>
        <translation> min.: the write fits only if it replaces messages already on the unit</translation>
    </message>
    <message>
        <source>Меню настроено, но ни один порт до него не доходит</source>
        <translation>The menu is set up, but no port reaches it</translation>
    </message>
    <message>
        <source>Профиль настроен, но ни одно расписание портов его не использует</source>
        <translation>The profile is set up, but no port timetable uses it</translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Предупреждение</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Замечание</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Файл прошивки ZR44xx|zr44e*.bin</source>
        <translation>ZR44xx firmware file|zr44e*.bin</translation>
    </message>
    <message>
        <source>Файл прошивки ZR44xxUSB|zr44usbe*.bin</source>
        <translation>ZR44xxUSB firmware file|zr44usbe*.bin</translation>
    </message>
    <message>
        <source>Вставить *</source>
        <translation>Insert *</translation>
    </message>
    <message>
        <source>Вставить #</source>
        <translation>Insert #</translation>
    </message>
    <message>
        <source>Флэш</source>
        <translation>Flash</translation>
    </message>
    <message>
        <source>Пауза 1с</source>
        <translation>Pause 1 s</translation>
    </message>
    <message>
        <source>Ждать сигнала готовности XX секунд</source>
        <translation>Wait for the ready tone XX seconds</translation>
    </message>
    <message>
        <source>Пауза XX секунд</source>
        <translation>Pause XX seconds</translation>
    </message>
    <message>
        <source>Ждать ответа абонента XX секунд</source>
        <translation>Wait for the called party to answer XX seconds</translation>
    </message>
    <message>
        <source>Ждать ответа абонента или сигнала КПВ XX секунд</source>
        <translation>Wait for the called party to answer or for ringback XX seconds</translation>
    </message>
    <message>
        <source>Новый звонок</source>
        <translation>New call</translation>
    </message>
    <message>
        <source>Перейти к меню XX</source>
        <translation>Go to menu XX</translation>
    </message>
    <message>
        <source>Проиграть сообщение XXX из таблицы</source>
        <translation>Play message XXX from the table</translation>
    </message>
    <message>
        <source>Вставить номер </source>
        <translation>Insert number </translation>
    </message>
    <message>
        <source>Вставить последний номер, на который был произведен перевод звонка</source>
        <translation>Insert the last number the call was transferred to</translation>
    </message>
    <message>
        <source>Вставить последний номер почтового ящика, к которому был доступ</source>
        <translation>Insert the last mailbox number accessed</translation>
    </message>
    <message>
        <source>Вставить последний номер внутреннего абонента, полученный от УАТС</source>
        <translation>Insert the last extension number received from the PBX</translation>
    </message>
    <message>
        <source>Пропустить X цифр, X=1..9</source>
        <translation>Skip X digits, X=1..9</translation>
    </message>
    <message>
        <source>Следующие X цифр - цифры номера внутреннего абонента, X=1..9</source>
        <translation>The next X digits are the extension number, X=1..9</translation>
    </message>
    <message>
        <source>Следующие X цифр - цифры номера вызывающего абонента, X=1..9</source>
        <translation>The next X digits are the caller&apos;s number, X=1..9</translation>
    </message>
    <message>
        <source>Понедельник</source>
        <translation>Monday</translation>
    </message>
    <message>
        <source>Вторник</source>
        <translation>Tuesday</translation>
    </message>
    <message>
        <source>Среда</source>
        <translation>Wednesday</translation>
    </message>
    <message>
        <source>Четверг</source>
        <translation>Thursday</translation>
    </message>
    <message>
        <source>Пятница</source>
        <translation>Friday</translation>
    </message>
    <message>
        <source>Суббота</source>
        <translation>Saturday</translation>
    </message>
    <message>
        <source>Воскресение</source>
        <translation>Sunday</translation>
    </message>
    <message>
        <source>: значения, которые база не принимает, заменены значениями по умолчанию:</source>
        <translation>: values the base does not accept were replaced by the defaults:</translation>
    </message>
    <message>
        <source>Папка сообщений </source>
        <translation>The message folder </translation>
    </message>
    <message>
        <source> не может лежать внутри </source>
        <translation> cannot lie inside </translation>
    </message>
    <message>
        <source> или содержать её</source>
        <translation> or contain it</translation>
    </message>
    <message>
        <source>Неизвестная конфигурация базы данных. Загрузка невозможна</source>
        <translation>Unknown database configuration. Cannot load</translation>
    </message>
    <message>
        <source>Не удалось записать файл: </source>
        <translation>Could not write the file: </translation>
    </message>
    <message>
        <source>Не удалось прочитать файл: </source>
        <translation>Could not read the file: </translation>
    </message>
    <message>
        <source>Невозможно создать папку: </source>
        <translation>Cannot create the folder: </translation>
    </message>
    <message>
        <source>блок данных оборван</source>
        <translation>data block cut short</translation>
    </message>
    <message>
        <source>не удалось записать</source>
        <translation>could not write</translation>
    </message>
    <message>
        <source>размер файла устройства неизвестен</source>
        <translation>unit file size unknown</translation>
    </message>
    <message>
        <source>файл устройства слишком велик</source>
        <translation>unit file too large</translation>
    </message>
    <message>
        <source>файл устройства оборван</source>
        <translation>unit file cut short</translation>
    </message>
    <message>
        <source>файл не открывается</source>
        <translation>the file does not open</translation>
    </message>
    <message>
        <source>не файл RIFF/WAVE</source>
        <translation>not a RIFF/WAVE file</translation>
    </message>
    <message>
        <source>нет блока data</source>
        <translation>no data chunk</translation>
    </message>
    <message>
        <source>нет блока fmt</source>
        <translation>no fmt chunk</translation>
    </message>
    <message>
        <source>блок fmt из </source>
        <translation>fmt chunk of </translation>
    </message>
    <message>
        <source> байт</source>
        <translation> bytes</translation>
    </message>
    <message>
        <source>блок fmt оборван</source>
        <translation>fmt chunk cut short</translation>
    </message>
    <message>
        <source>не PCM: код формата </source>
        <translation>not PCM: format code </translation>
    </message>
    <message>
        <source>неподдерживаемое выравнивание блока </source>
        <translation>unsupported block alignment </translation>
    </message>
    <message>
        <source>неподдерживаемый размер отсчёта </source>
        <translation>unsupported sample size </translation>
    </message>
    <message>
        <source> бит</source>
        <translation> bits</translation>
    </message>
    <message>
        <source>нет отсчётов</source>
        <translation>no samples</translation>
    </message>
    <message>
        <source>Порт </source>
        <translation>Port </translation>
    </message>
    <message>
        <source> занят другой программой</source>
        <translation> is in use by another program</translation>
    </message>
    <message>
        <source>. Закройте её (или остановите службу, которая держит порт) и подключитесь снова.</source>
        <translation>. Close it (or stop the service that holds the port) and connect again.</translation>
    </message>
    <message>
        <source> не найден: адаптер не подключён или называется иначе. </source>
        <translation> not found: the adapter is not plugged in or has another name. </translation>
    </message>
    <message>
        <source>Последовательных портов в системе нет.</source>
        <translation>The system has no serial ports.</translation>
    </message>
    <message>
        <source>Есть порты: </source>
        <translation>Ports present: </translation>
    </message>
    <message>
        <source> — не последовательный порт (</source>
        <translation> — not a serial port (</translation>
    </message>
    <message>
        <source>папка</source>
        <translation>a folder</translation>
    </message>
    <message>
        <source>обычный файл</source>
        <translation>a regular file</translation>
    </message>
    <message>
        <source>не устройство</source>
        <translation>not a device</translation>
    </message>
    <message>
        <source>). Выберите порт устройства, например /dev/ttyUSB0.</source>
        <translation>). Choose the unit&apos;s port, for example /dev/ttyUSB0.</translation>
    </message>
    <message>
        <source>Нет прав на порт </source>
        <translation>No permission for port </translation>
    </message>
    <message>
        <source>: он доступен группе </source>
        <translation>: it is open to the group </translation>
    </message>
    <message>
        <source>. Добавьте себя в неё — sudo usermod -aG </source>
        <translation>. Add yourself to it — sudo usermod -aG </translation>
    </message>
    <message>
        <source> $USER — и войдите в систему заново.</source>
        <translation> $USER — and log in again.</translation>
    </message>
    <message>
        <source> не открывается: </source>
        <translation> does not open: </translation>
    </message>
    <message>
        <source> — не последовательный порт: </source>
        <translation> — not a serial port: </translation>
    </message>
    <message>
        <source>. Выберите порт устройства, например /dev/ttyUSB0.</source>
        <translation>. Choose the unit&apos;s port, for example /dev/ttyUSB0.</translation>
    </message>
    <message>
        <source>: нет файла</source>
        <translation>: no file</translation>
    </message>
    <message>
        <source>: загрузка завершена</source>
        <translation>: transfer finished</translation>
    </message>
    <message>
        <source>Файл: </source>
        <translation>File: </translation>
    </message>
    <message>
        <source>Ошибка связи с устройством. Проверьте подключение.</source>
        <translation>Communication error with the unit. Check the connection.</translation>
    </message>
    <message>
        <source>Загрузка отменена.</source>
        <translation>Loading cancelled.</translation>
    </message>
    <message>
        <source>Нет ответа от устройства.</source>
        <translation>No answer from the unit.</translation>
    </message>
    <message>
        <source>Выключите устройство из сети, а через несколько секунд снова включите. Загрузка начнется автоматически.</source>
        <translation>Unplug the unit from the mains and plug it in again after a few seconds. Loading starts automatically.</translation>
    </message>
    <message>
        <source>Прошивка загружена успешно. Устройство перезапущено.</source>
        <translation>Firmware loaded successfully. The unit has restarted.</translation>
    </message>
    <message>
        <source>Загрузка прервана. Необходимо повторить загрузку.</source>
        <translation>Loading interrupted. Load again.</translation>
    </message>
    <message>
        <source>Ошибка при загрузке прошивки. Необходимо повторить загрузку.</source>
        <translation>Error while loading the firmware. Load again.</translation>
    </message>
    <message>
        <source>Не удалось открыть USB порт.</source>
        <translation>Could not open the USB port.</translation>
    </message>
    <message>
        <source>Убедитесь, что устройство подключено к компьютеру и включено в сеть.</source>
        <translation>Make sure the unit is connected to the computer and plugged into the mains.</translation>
    </message>
    <message>
        <source>Операция отменена.</source>
        <translation>Operation cancelled.</translation>
    </message>
    <message>
        <source>Выключите устройство из сети, а через несколько секунд снова включите. Сброс настроек будет проведен автоматически после запуска устройства.</source>
        <translation>Unplug the unit from the mains and plug it in again after a few seconds. The settings are reset automatically once the unit starts.</translation>
    </message>
    <message>
        <source>Идет запуск устройства...</source>
        <translation>The unit is starting...</translation>
    </message>
    <message>
        <source>Идет сброс настроек...</source>
        <translation>Resetting the settings...</translation>
    </message>
    <message>
        <source>Настройки сброшены.</source>
        <translation>Settings reset.</translation>
    </message>
    <message>
        <source>Все настройки устройства будут сброшены. Продолжить?</source>
        <translation>All the unit&apos;s settings will be reset. Continue?</translation>
    </message>
    <message>
        <source>не удалось открыть </source>
        <translation>could not open </translation>
    </message>
    <message>
        <source>синтезатор речи не запустился: </source>
        <translation>the speech synthesiser did not start: </translation>
    </message>
    <message>
        <source>Graphviz не выдал расположение схемы</source>
        <translation>Graphviz gave no layout of the diagram</translation>
    </message>
    <message>
        <source>Конфигурация автосекретаря</source>
        <translation>Auto-attendant configuration</translation>
    </message>
    <message>
        <source>База настроек</source>
        <translation>Configuration base</translation>
    </message>
    <message>
        <source>Тип устройства</source>
        <translation>Unit type</translation>
    </message>
    <message>
        <source>Поле</source>
        <translation>Field</translation>
    </message>
    <message>
        <source>Значение</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>(пусто)</source>
        <translation>(empty)</translation>
    </message>
    <message>
        <source>Время начала рабочего дня</source>
        <translation>Working day start time</translation>
    </message>
    <message>
        <source>Время конца рабочего дня</source>
        <translation>Working day end time</translation>
    </message>
    <message>
        <source>Праздник[%1]</source>
        <translation>Holiday[%1]</translation>
    </message>
    <message>
        <source>Праздники</source>
        <translation>Holidays</translation>
    </message>
    <message>
        <source>с</source>
        <translation>from</translation>
    </message>
    <message>
        <source>по</source>
        <translation>to</translation>
    </message>
    <message>
        <source>Стартовое меню</source>
        <translation>Start menu</translation>
    </message>
    <message>
        <source>Не показаны (ни один порт до них не доходит): %1</source>
        <translation>Not shown (no port reaches them): %1</translation>
    </message>
    <message>
        <source>нет файла</source>
        <translation>no file</translation>
    </message>
    <message>
        <source>Сообщение</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>Имя файла</source>
        <translation>File name</translation>
    </message>
    <message>
        <source>Длительность, с</source>
        <translation>Length, s</translation>
    </message>
    <message>
        <source>Проверка базы</source>
        <translation>Base check</translation>
    </message>
    <message>
        <source>Проверка ничего не нашла</source>
        <translation>The check found nothing</translation>
    </message>
    <message>
        <source>Таблица</source>
        <translation>Table</translation>
    </message>
    <message>
        <source>Что не так и что сделать</source>
        <translation>What is wrong and what to do</translation>
    </message>
    <message>
        <source>День недели</source>
        <translation>Day of the week</translation>
    </message>
    <message>
        <source>Недостаточно места на устройстве: нужно </source>
        <translation>Not enough room on the unit: needed </translation>
    </message>
    <message>
        <source> мин. </source>
        <translation> min. </translation>
    </message>
    <message>
        <source> с, свободно </source>
        <translation> s, free </translation>
    </message>
    <message>
        <source> мин.</source>
        <translation> min.</translation>
    </message>
    <message>
        <source>: не обычный файл</source>
        <translation>: not a regular file</translation>
    </message>
    <message>
        <source>: больше </source>
        <translation>: larger than </translation>
    </message>
    <message>
        <source> МБ</source>
        <translation> MB</translation>
    </message>
    <message>
        <source>Снимок повреждён: файл </source>
        <translation>The snapshot is damaged: the file </translation>
    </message>
    <message>
        <source> утерян или изменён</source>
        <translation> is lost or changed</translation>
    </message>
    <message>
        <source>Ошибка </source>
        <translation>Error </translation>
    </message>
    <message>
        <source>тональный</source>
        <translation>tone</translation>
    </message>
    <message>
        <source>импульсный</source>
        <translation>pulse</translation>
    </message>
    <message>
        <source>вкл.</source>
        <translation>on</translation>
    </message>
    <message>
        <source>выкл.</source>
        <translation>off</translation>
    </message>
    <message>
        <source>полностью сопровождаемый </source>
        <translation>fully supervised </translation>
    </message>
    <message>
        <source>контроль «занято»</source>
        <translation>«busy» check</translation>
    </message>
    <message>
        <source>несопровождаемый </source>
        <translation>unsupervised </translation>
    </message>
    <message>
        <source>из профиля</source>
        <translation>from the profile</translation>
    </message>
    <message>
        <source>собственные</source>
        <translation>own</translation>
    </message>
    <message>
        <source>в порядке поступления</source>
        <translation>in the order they arrived</translation>
    </message>
    <message>
        <source>в обратном порядке</source>
        <translation>in reverse order</translation>
    </message>
    <message>
        <source>только при переводе на п/я по «занято/нет ответа»</source>
        <translation>only on transfer to the mailbox on «busy/no answer»</translation>
    </message>
    <message>
        <source>всегда</source>
        <translation>always</translation>
    </message>
    <message>
        <source>без оповещений</source>
        <translation>no notifications</translation>
    </message>
    <message>
        <source>индикатором сообщений на ТА</source>
        <translation>by the message lamp on the phone</translation>
    </message>
    <message>
        <source>звонком на номер абонента </source>
        <translation>by a call to the owner&apos;s number </translation>
    </message>
    <message>
        <source>отключена</source>
        <translation>off</translation>
    </message>
    <message>
        <source>на другой номер</source>
        <translation>to another number</translation>
    </message>
    <message>
        <source>на почтовый ящик</source>
        <translation>to the mailbox</translation>
    </message>
    <message>
        <source>) — исправьте время; для выходного дня отметьте «выходной» (00:00–00:00)</source>
        <translation>) — correct the time; for a day off tick “day off” (00:00–00:00)</translation>
    </message>
    <message>
        <source>набрать тоновый сигнал * (звёздочка)</source>
        <translation>dial the * tone (star)</translation>
    </message>
    <message>
        <source>набрать тоновый сигнал # (решётка)</source>
        <translation>dial the # tone (hash)</translation>
    </message>
    <message>
        <source>короткий разрыв линии (flash), чтобы УАТС начала перевод</source>
        <translation>a short break of the line (flash), so that the PBX starts a transfer</translation>
    </message>
    <message>
        <source>пауза в наборе на 1 секунду</source>
        <translation>a 1-second pause in dialling</translation>
    </message>
    <message>
        <source>ждать гудка готовности линии не дольше XX секунд, затем набирать дальше</source>
        <translation>wait up to XX seconds for the dial tone, then dial on</translation>
    </message>
    <message>
        <source>пауза в наборе на XX секунд</source>
        <translation>a pause of XX seconds in dialling</translation>
    </message>
    <message>
        <source>ждать, пока абонент ответит, не дольше XX секунд</source>
        <translation>wait up to XX seconds for the party to answer</translation>
    </message>
    <message>
        <source>ждать ответа абонента или гудков вызова (КПВ) не дольше XX секунд</source>
        <translation>wait up to XX seconds for an answer or the ringback tone</translation>
    </message>
    <message>
        <source>положить трубку и набирать дальше как новый звонок</source>
        <translation>hang up and dial on as a new call</translation>
    </message>
    <message>
        <source>перевести звонящего в голосовое меню XX</source>
        <translation>take the caller to voice menu XX</translation>
    </message>
    <message>
        <source>проиграть звонящему сообщение XXX из таблицы сообщений</source>
        <translation>play message XXX of the message table to the caller</translation>
    </message>
    <message>
        <source>набрать номер, который задан для этого действия</source>
        <translation>dial the number set for this action</translation>
    </message>
    <message>
        <source>набрать номер последнего перевода звонка</source>
        <translation>dial the number of the last call transfer</translation>
    </message>
    <message>
        <source>набрать номер почтового ящика, к которому обращались последним</source>
        <translation>dial the number of the mailbox last reached</translation>
    </message>
    <message>
        <source>набрать последний номер внутреннего абонента, который сообщила УАТС</source>
        <translation>dial the last extension number the PBX reported</translation>
    </message>
    <message>
        <source>не набирать X следующих цифр (X от 1 до 9)</source>
        <translation>do not dial the next X digits (X from 1 to 9)</translation>
    </message>
    <message>
        <source>X следующих цифр — номер внутреннего абонента (X от 1 до 9)</source>
        <translation>the next X digits are an extension number (X from 1 to 9)</translation>
    </message>
    <message>
        <source>X следующих цифр — номер звонящего (X от 1 до 9)</source>
        <translation>the next X digits are the caller&apos;s number (X from 1 to 9)</translation>
    </message>
    <message>
        <source>разъединение</source>
        <translation>disconnect</translation>
    </message>
    <message>
        <source>перевод на номер от абонента</source>
        <translation>transfer to a number from the caller</translation>
    </message>
    <message>
        <source>повтор перевода</source>
        <translation>repeat the transfer</translation>
    </message>
    <message>
        <source>перевод на номер от УАТС</source>
        <translation>transfer to a number from the PBX</translation>
    </message>
    <message>
        <source>сообщение в ящик от абонента</source>
        <translation>message to the caller&apos;s mailbox</translation>
    </message>
    <message>
        <source>сообщение на номер перевода</source>
        <translation>message to the transfer number</translation>
    </message>
    <message>
        <source>сообщение в ящик от УАТС</source>
        <translation>message to the mailbox from the PBX</translation>
    </message>
    <message>
        <source>чтение ящика от абонента</source>
        <translation>reading the caller&apos;s mailbox</translation>
    </message>
    <message>
        <source>чтение ящика</source>
        <translation>reading the mailbox</translation>
    </message>
    <message>
        <source>чтение ящика от УАТС</source>
        <translation>reading the mailbox from the PBX</translation>
    </message>
    <message>
        <source>Передача прервана пользователем</source>
        <translation>Transfer stopped by the user</translation>
    </message>
    <message>
        <source>Нет ответа от устройства</source>
        <translation>No answer from the unit</translation>
    </message>
    <message>
        <source>Устройство занято. Дождитесь освобождения всех линий.</source>
        <translation>The unit is busy. Wait until all lines are free.</translation>
    </message>
    <message>
        <source>Устройство не обнаружено</source>
        <translation>Unit not found</translation>
    </message>
    <message>
        <source>Не удалось открыть COM порт.</source>
        <translation>Could not open the COM port.</translation>
    </message>
    <message>
        <source>Устройство перестало отвечать: три таблицы подряд без ответа. Проверьте связь с устройством.</source>
        <translation>The unit stopped answering: three tables in a row without an answer. Check the connection with the unit.</translation>
    </message>
    <message>
        <source>Адрес </source>
        <translation>Address </translation>
    </message>
    <message>
        <source>: после адреса IPv6 в скобках нужен порт, например tcp://[::1]:3000</source>
        <translation>: an IPv6 address in brackets must be followed by a port, for example tcp://[::1]:3000</translation>
    </message>
    <message>
        <source>: нужен порт, например tcp://192.168.1.20:3000</source>
        <translation>: a port is needed, for example tcp://192.168.1.20:3000</translation>
    </message>
    <message>
        <source>: нужны имя или адрес узла и порт от 1 до 65535</source>
        <translation>: a host name or address and a port from 1 to 65535 are needed</translation>
    </message>
    <message>
        <source>: известны виды tcp://, rfc2217:// и tls://</source>
        <translation>: the known kinds are tcp://, rfc2217:// and tls://</translation>
    </message>
    <message>
        <source>перевод на</source>
        <translation>transfer to</translation>
    </message>
    <message>
        <source>ящик</source>
        <translation>mailbox</translation>
    </message>
    <message>
        <source>Пробный звонок %1 («%2») не прочитан: %3</source>
        <translation>Test call %1 (“%2”) not read: %3</translation>
    </message>
    <message>
        <source>время «</source>
        <translation>the time “</translation>
    </message>
    <message>
        <source>» не в виде ГГГГ-ММ-ДД ЧЧ:ММ</source>
        <translation>” is not in the form YYYY-MM-DD HH:MM</translation>
    </message>
    <message>
        <source>нет порта или ожидаемого конца</source>
        <translation>no port or expected end</translation>
    </message>
    <message>
        <source>«%1» — не событие звонка: цифра, *, #, T (тишина), F (факс), B (занято), N (нет ответа), H (отбой)</source>
        <translation>“%1” is no call event: a digit, *, #, T (silence), F (fax), B (busy), N (no answer), H (hang-up)</translation>
    </message>
    <message>
        <source>Пробные звонки</source>
        <translation>Test calls</translation>
    </message>
    <message>
        <source>верно</source>
        <translation>passed</translation>
    </message>
    <message>
        <source>НЕВЕРНО: </source>
        <translation>FAILED: </translation>
    </message>
    <message>
        <source>Имя</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Порт</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Время</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Нажатия</source>
        <translation>Keys</translation>
    </message>
    <message>
        <source>Ожидается</source>
        <translation>Expected</translation>
    </message>
    <message>
        <source>Результат</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Ни одна проверка не доходит до:</source>
        <translation>No check reaches:</translation>
    </message>
    <message>
        <source>не уложилось в %1 с</source>
        <translation>did not finish within %1 s</translation>
    </message>
    <message>
        <source>никогда</source>
        <translation>never</translation>
    </message>
    <message>
        <source>git-хранилище %1: %2</source>
        <translation>git repository %1: %2</translation>
    </message>
    <message>
        <source>пароль указывается ссылкой: env:ПЕРЕМЕННАЯ, file:ФАЙЛ или keyring:ИМЯ</source>
        <translation>a password is given as a reference: env:VARIABLE, file:FILE or keyring:NAME</translation>
    </message>
    <message>
        <source>переменная окружения %1 с паролем не задана</source>
        <translation>the environment variable %1 with the password is not set</translation>
    </message>
    <message>
        <source>в файле пароля %1 нет пароля</source>
        <translation>the password file %1 holds no password</translation>
    </message>
    <message>
        <source>устройство не отвечает</source>
        <translation>the unit does not answer</translation>
    </message>
    <message>
        <source>не то устройство: серийный номер %1, а в перечне %2</source>
        <translation>not this unit: serial number %1, the inventory says %2</translation>
    </message>
    <message>
        <source>в устройстве другая запись</source>
        <translation>the unit holds another recording</translation>
    </message>
    <message>
        <source>снимок %1; %2</source>
        <translation>backup %1; %2</translation>
    </message>
    <message>
        <source>%1: значения заменены умолчаниями при загрузке, запись изменила бы их</source>
        <translation>%1: the load replaced values with defaults; a write would change them</translation>
    </message>
    <message>
        <source>записано, но история устройства не сохранена: %1</source>
        <translation>written, but the unit history was not saved: %1</translation>
    </message>
    <message>
        <source>версия уже %1; образ не загружался</source>
        <translation>already version %1; the image was not loaded</translation>
    </message>
    <message>
        <source>после загрузки устройство не отвечает (было %1)</source>
        <translation>the unit does not answer after the load (it had %1)</translation>
    </message>
    <message>
        <source>версия %1, а образ несёт %2</source>
        <translation>version %1, but the image carries %2</translation>
    </message>
    <message>
        <source>не показан</source>
        <translation>not shown</translation>
    </message>
    <message>
        <source>другой</source>
        <translation>another</translation>
    </message>
    <message>
        <source>устройство не назвало свой серийный номер: снимок не сохранён</source>
        <translation>the unit did not give its serial number: no backup kept</translation>
    </message>
    <message>
        <source>Заменить?</source>
        <translation>Replace?</translation>
    </message>
    <message>
        <source>. Выберите порт устройства, например COM3.</source>
        <translation>. Choose the unit&apos;s port, for example COM3.</translation>
    </message>
    <message>
        <source>набор </source>
        <translation>dialling </translation>
    </message>
    <message>
        <source>оператор</source>
        <translation>operator</translation>
    </message>
    <message>
        <source>оператор </source>
        <translation>operator </translation>
    </message>
    <message>
        <source> (номер не задан)</source>
        <translation> (no number set)</translation>
    </message>
    <message>
        <source>Праздник %1: конец (%2) раньше начала (%3), и такой праздник не действует ни в один день. Праздник через Новый год введите двумя: %3–31.12 и 01.01–%2 (кнопка «Разделить через Новый год» на странице «Праздники»)</source>
        <translation>Holiday %1: the end (%2) comes before the start (%3), and such a holiday applies on no day. Enter a holiday across the New Year as two: %3–31.12 and 01.01–%2 (the “Split across the New Year” button on the “Holidays” page)</translation>
    </message>
    <message>
        <source>Подключение к устройству прервано: сервер закрыл соединение или сеть оборвалась</source>
        <translation>The connection to the unit was lost: the server closed it or the network broke</translation>
    </message>
    <message>
        <source>В базе %1 пробных звонков: читаются первые %2</source>
        <translation>The base has %1 test calls: the first %2 are read</translation>
    </message>
    <message>
        <source>больше %1 событий в одном звонке</source>
        <translation>more than %1 events in one call</translation>
    </message>
    <message>
        <source>Сервер присылает данные без конца: подключение закрыто (проверьте, что порт ведёт к устройству)</source>
        <translation>The server sends data without end: the connection was closed (check that the port leads to the unit)</translation>
    </message>
    <message>
        <source>устройство не прочитано целиком, ничего не записано: %1</source>
        <translation>the unit was not read whole, nothing was written: %1</translation>
    </message>
    <message>
        <source>в устройстве всё как в базе: записывать нечего</source>
        <translation>the unit holds everything as the base has it: nothing to write</translation>
    </message>
    <message>
        <source>Graphviz не нарисовал схему</source>
        <translation>Graphviz did not draw the diagram</translation>
    </message>
    <message>
        <source>использование: zr-sim [--type 29|28] [--port PORT] [--state DIR] [--password X] [--serial N] [неисправности]
  путь псевдотерминала (или порт) — в первой строке; работает до Ctrl-C или SIGTERM
  --port PORT: устройство на последовательном порту (/dev/ttyUSB0, COM3; на Windows обязательно), не на псевдотерминале
  --state DIR: объекты устройства в DIR/unit.zrc, его файлы в DIR/files, номер в DIR/serial
  --serial N: заводской номер (иначе свой у каждого DIR, без --state — новый при каждом запуске)
  --events: каждый вход (login), выход (quit) и команду (geto 502) — строкой на стандартный вывод после пути
неисправности: --wrong-password --busy --silent --error CODE:N:K (ERR N на объекте CODE, первые K раз)
  --bit-errors RATE --cut-after BYTES --reply-delay MS --reply-jitter MS --pace (38400 бод 8N2) --seed N
  --alter CODE:KEY=TEXT (записать TEXT в KEY после записи CODE) --truncate-files BYTES
  --keep-files (передача файла объекту, у которого файл уже есть, отклоняется: ERR 15)
  --capacity BYTES (место для звуковых файлов в формате устройства)
  --input-buffer BYTES (байт команд, которые устройство держит необработанными; что сверх — теряется)
обслуживание: --power-cycle (при запуске; позже — SIGUSR1) --calls N (звонков в минуту, пока идёт журнал)
  --reset-stall STAGE (0..5) --reset-stage-ms MS
</source>
        <translation>usage: zr-sim [--type 29|28] [--port PORT] [--state DIR] [--password X] [--serial N] [faults]
  the pseudo-terminal&apos;s path (or the port) on the first line; serves until Ctrl-C or SIGTERM
  --port PORT: the unit on a serial port (/dev/ttyUSB0, COM3; required on Windows), not on a pseudo-terminal
  --state DIR: the unit&apos;s objects in DIR/unit.zrc, its files in DIR/files, its number in DIR/serial
  --serial N: the serial number (otherwise each DIR its own; without --state a new one each run)
  --events: each login, logout (quit) and command (geto 502) as a line on standard output after the path
faults: --wrong-password --busy --silent --error CODE:N:K (ERR N on object CODE, first K times)
  --bit-errors RATE --cut-after BYTES --reply-delay MS --reply-jitter MS --pace (38400 baud 8N2) --seed N
  --alter CODE:KEY=TEXT (store TEXT in KEY after a write of CODE) --truncate-files BYTES
  --keep-files (an upload to an object that holds a file is refused: ERR 15)
  --capacity BYTES (room for sound files in the unit&apos;s format)
  --input-buffer BYTES (bytes of commands the unit holds unprocessed; what is beyond is lost)
service: --power-cycle (at start; SIGUSR1 later) --calls N (a minute, while the log streams)
  --reset-stall STAGE (0..5) --reset-stage-ms MS
</translation>
    </message>
    <message>
        <source>синтезатор речи не находит голоса: имя папки программы не записать в кодовой странице системы (</source>
        <translation>the speech synthesiser cannot find its voices: the program folder&apos;s name cannot be written in the system&apos;s code page (</translation>
    </message>
    <message>
        <source>); установите программу в папку с латинским именем</source>
        <translation>); install the program in a folder with a Latin name</translation>
    </message>
    <message>
        <source>код выхода </source>
        <translation>exit status </translation>
    </message>
    <message>
        <source>на связи</source>
        <translation>in contact</translation>
    </message>
</context>
<context>
    <name>zr::AtomicFile</name>
    <message>
        <source>Файл только для чтения: </source>
        <translation>The file is read-only: </translation>
    </message>
</context>
<context>
    <name>zr::ChangeStep</name>
    <message>
        <source>изменения в </source>
        <translation>changes in </translation>
    </message>
    <message>
        <source> таблицах</source>
        <translation> tables</translation>
    </message>
</context>
<context>
    <name>zr::Connection</name>
    <message>
        <source>Внимание: подключение </source>
        <translation>Warning: the connection </translation>
    </message>
    <message>
        <source> не шифруется, а адрес лежит вне локальной сети: пароль устройства пройдёт по сети открытым. Используйте tls:// или туннель ssh (ssh -L 7001:localhost:7001 узел, затем rfc2217://localhost:7001).</source>
        <translation> is not encrypted and the address lies outside the local networks: the unit&apos;s password will cross the network readable. Use tls:// or an ssh tunnel (ssh -L 7001:localhost:7001 host, then rfc2217://localhost:7001).</translation>
    </message>
</context>
<context>
    <name>zr::FileLock</name>
    <message>
        <source>Не удалось записать файл: </source>
        <translation>Could not write the file: </translation>
    </message>
    <message>
        <source>другая программа</source>
        <translation>another program</translation>
    </message>
</context>
<context>
    <name>zr::FleetPrompter</name>
    <message>
        <source>Неверный пароль</source>
        <translation>Wrong password</translation>
    </message>
</context>
<context>
    <name>zr::FleetState</name>
    <message>
        <source>состояние перечня занято</source>
        <translation>the inventory&apos;s state is busy</translation>
    </message>
</context>
<context>
    <name>zr::Html</name>
    <message>
        <source>Поле</source>
        <translation>Field</translation>
    </message>
    <message>
        <source>Значение</source>
        <translation>Value</translation>
    </message>
</context>
<context>
    <name>zr::Inventory</name>
    <message>
        <source>устройство с таким именем уже есть</source>
        <translation>a unit of this name is already there</translation>
    </message>
    <message>
        <source>нет ключа %1</source>
        <translation>no key %1</translation>
    </message>
    <message>
        <source>в перечне нет устройства или метки «%1»</source>
        <translation>the inventory has no unit or tag “%1”</translation>
    </message>
</context>
<context>
    <name>zr::MessageStaging</name>
    <message>
        <source>Не удалось прочитать папку: </source>
        <translation>Could not read the folder: </translation>
    </message>
</context>
<context>
    <name>zr::OperationsRun</name>
    <message>
        <source>, не совпадает: </source>
        <translation>, mismatched: </translation>
    </message>
    <message>
        <source>, не обработано: </source>
        <translation>, not processed: </translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Не совпадает</source>
        <translation>Mismatch</translation>
    </message>
    <message>
        <source>Настройки прочитаны успешно</source>
        <translation>Settings read successfully</translation>
    </message>
    <message>
        <source>Ошибок при чтении: </source>
        <translation>Errors while reading: </translation>
    </message>
    <message>
        <source>Ошибок при записи: </source>
        <translation>Errors while writing: </translation>
    </message>
    <message>
        <source>Пропущено</source>
        <translation>Skipped</translation>
    </message>
    <message>
        <source>нет файла: </source>
        <translation>no file: </translation>
    </message>
    <message>
        <source>: Файл уже существует. </source>
        <translation>: The file already exists. </translation>
    </message>
    <message>
        <source>Заменить?</source>
        <translation>Replace?</translation>
    </message>
    <message>
        <source>Удалить?</source>
        <translation>Delete?</translation>
    </message>
    <message>
        <source>файл не заменён</source>
        <translation>file not replaced</translation>
    </message>
    <message>
        <source>файл не удалён</source>
        <translation>file not deleted</translation>
    </message>
    <message>
        <source>Настройки записаны успешно</source>
        <translation>Settings written successfully</translation>
    </message>
    <message>
        <source>, файл удалён без замены: </source>
        <translation>, file deleted and not replaced: </translation>
    </message>
    <message>
        <source>, данные о системе не прочитаны</source>
        <translation>, device information not read</translation>
    </message>
    <message>
        <source>, проверено: </source>
        <translation>, verified: </translation>
    </message>
    <message>
        <source> (без проверки: каждая таблица прочитана один раз)</source>
        <translation> (not verified: each table read once)</translation>
    </message>
    <message>
        <source>файл удалён, новый не записан: </source>
        <translation>file deleted, the new one not written: </translation>
    </message>
    <message>
        <source>таблица</source>
        <translation>table</translation>
    </message>
    <message>
        <source>таблицы</source>
        <translation>tables</translation>
    </message>
    <message>
        <source>таблиц</source>
        <translation>tables</translation>
    </message>
    <message>
        <source>файл</source>
        <translation>file</translation>
    </message>
    <message>
        <source>файла</source>
        <translation>files</translation>
    </message>
    <message>
        <source>файлов</source>
        <translation>files</translation>
    </message>
    <message>
        <source>Подключение прервано</source>
        <translation>Connection lost</translation>
    </message>
    <message>
        <source>; ответы устройства на несколько команд сразу не сошлись с командами: остальное прочитано по одной</source>
        <translation>; the unit&apos;s replies to several commands at once did not fit the commands: the rest was read one at a time</translation>
    </message>
    <message>
        <source>файлов из прошлого снимка: %1, полностью загружены не раньше %2</source>
        <translation>files from the last snapshot: %1, fetched whole no earlier than %2</translation>
    </message>
    <message>
        <source>; не отправлено файлов, которые на устройстве те же: %1</source>
        <translation>; files not sent, the unit holds the same: %1</translation>
    </message>
    <message>
        <source>на устройстве та же запись</source>
        <translation>the unit holds the same recording</translation>
    </message>
</context>
<context>
    <name>zr::Rfc2217Transport</name>
    <message>
        <source>скорость 38400</source>
        <translation>38400 baud</translation>
    </message>
    <message>
        <source>8 бит данных</source>
        <translation>8 data bits</translation>
    </message>
    <message>
        <source>без чётности</source>
        <translation>no parity</translation>
    </message>
    <message>
        <source>2 стоповых бита</source>
        <translation>2 stop bits</translation>
    </message>
    <message>
        <source>без управления потоком</source>
        <translation>no flow control</translation>
    </message>
    <message>
        <source>Сервер не поддерживает управление последовательным портом (RFC 2217): используйте tcp://</source>
        <translation>The server does not support serial port control (RFC 2217): use tcp://</translation>
    </message>
    <message>
        <source>Сервер не ответил на настройку линии (</source>
        <translation>The server did not answer the line setting (</translation>
    </message>
    <message>
        <source>): проверьте, что порт открыт как rfc2217</source>
        <translation>): check that the port is served as rfc2217</translation>
    </message>
    <message>
        <source>Сервер не принял настройку линии: </source>
        <translation>The server did not take the line setting: </translation>
    </message>
    <message>
        <source> (ответ: </source>
        <translation> (answer: </translation>
    </message>
</context>
<context>
    <name>zr::SerialTransport</name>
    <message>
        <source>порт занят другой программой или другим подключением</source>
        <translation>the port is held by another program or another connection</translation>
    </message>
</context>
<context>
    <name>zr::SocketTransport</name>
    <message>
        <source>Имя </source>
        <translation>Name </translation>
    </message>
    <message>
        <source> не найдено: проверьте имя узла или укажите его адрес</source>
        <translation> not found: check the host name or give its address</translation>
    </message>
    <message>
        <source>Сервер </source>
        <translation>Server </translation>
    </message>
    <message>
        <source> отказал в подключении: на этом порту нет службы последовательного порта</source>
        <translation> refused the connection: no serial port service listens on that port</translation>
    </message>
    <message>
        <source> не отвечает: проверьте адрес, сеть и межсетевой экран (</source>
        <translation> does not answer: check the address, the network and the firewall (</translation>
    </message>
</context>
<context>
    <name>zr::SocketTransport::Socket</name>
    <message>
        <source>Файл удостоверяющего центра </source>
        <translation>The certificate authority file </translation>
    </message>
    <message>
        <source> не читается как сертификат PEM (</source>
        <translation> cannot be read as a PEM certificate (</translation>
    </message>
    <message>
        <source>он выдан другому имени</source>
        <translation>it was issued to another name</translation>
    </message>
    <message>
        <source>Сервер </source>
        <translation>Server </translation>
    </message>
    <message>
        <source>: сертификат сервера не принят (</source>
        <translation>: the server&apos;s certificate was not accepted (</translation>
    </message>
    <message>
        <source>); укажите удостоверяющий центр сервера (--ca) или проверьте имя узла</source>
        <translation>); give the server&apos;s certificate authority (--ca) or check the host name</translation>
    </message>
    <message>
        <source> не ответил на установку TLS: проверьте, что порт служит TLS</source>
        <translation> did not answer the TLS handshake: check that the port serves TLS</translation>
    </message>
    <message>
        <source>: TLS не установлен (</source>
        <translation>: TLS was not set up (</translation>
    </message>
    <message>
        <source>); проверьте, что порт служит TLS, а не простой TCP или telnet</source>
        <translation>); check that the port serves TLS, not plain TCP or telnet</translation>
    </message>
</context>
<context>
    <name>zr::Tracer</name>
    <message>
        <source>порт </source>
        <translation>port </translation>
    </message>
    <message>
        <source>день</source>
        <translation>day</translation>
    </message>
    <message>
        <source>ночь</source>
        <translation>night</translation>
    </message>
    <message>
        <source>праздник </source>
        <translation>holiday </translation>
    </message>
    <message>
        <source>праздник</source>
        <translation>holiday</translation>
    </message>
    <message>
        <source>старт</source>
        <translation>start</translation>
    </message>
</context>
<context>
    <name>zr::TwinTables</name>
    <message>
        <source>): неверное число значений в ответе устройства: </source>
        <translation>): wrong number of values in the unit&apos;s reply: </translation>
    </message>
    <message>
        <source> вместо </source>
        <translation> instead of </translation>
    </message>
</context>
<context>
    <name>zr::UnitHistory</name>
    <message>
        <source>Файл не найден: </source>
        <translation>File not found: </translation>
    </message>
    <message>
        <source>Недопустимый серийный номер устройства: </source>
        <translation>Invalid unit serial number: </translation>
    </message>
    <message>
        <source>Не удалось записать снимок: </source>
        <translation>Could not write the snapshot: </translation>
    </message>
    <message>
        <source>Файл уже существует: </source>
        <translation>The file already exists: </translation>
    </message>
    <message>
        <source>Снимок повреждён: недопустимое имя файла </source>
        <translation>The snapshot is damaged: invalid file name </translation>
    </message>
    <message>
        <source>Снимок повреждён: файл </source>
        <translation>The snapshot is damaged: the file </translation>
    </message>
    <message>
        <source> утерян или изменён</source>
        <translation> is lost or changed</translation>
    </message>
    <message>
        <source>Не удалось удалить снимок: </source>
        <translation>Could not delete the snapshot: </translation>
    </message>
    <message>
        <source>Нет папки </source>
        <translation>No folder </translation>
    </message>
    <message>
        <source>Снимок повреждён: его описание оборвано или изменено</source>
        <translation>The snapshot is damaged: its description is cut short or changed</translation>
    </message>
    <message>
        <source>снимок устройства</source>
        <translation>a unit&apos;s snapshot</translation>
    </message>
    <message>
        <source>история устройства %1 занята</source>
        <translation>the history of unit %1 is busy</translation>
    </message>
    <message>
        <source>удаление снимка</source>
        <translation>removing a snapshot</translation>
    </message>
</context>
<context>
    <name>zr::UnitStatusRow</name>
    <message>
        <source>не сравнивалось</source>
        <translation>not compared</translation>
    </message>
    <message>
        <source>как в базе</source>
        <translation>as in the base</translation>
    </message>
    <message>
        <source>отличий: %1</source>
        <translation>differences: %1</translation>
    </message>
    <message>
        <source>%1 с</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>%1 мин</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>связи ещё не было</source>
        <translation>no contact yet</translation>
    </message>
</context>
<context>
    <name>zr::Walker</name>
    <message>
        <source>в меню </source>
        <translation>in menu </translation>
    </message>
    <message>
        <source>набирает номер: </source>
        <translation>dialling a number: </translation>
    </message>
    <message>
        <source>У устройства нет порта %1</source>
        <translation>The unit has no port %1</translation>
    </message>
    <message>
        <source>нет порта</source>
        <translation>no port</translation>
    </message>
    <message>
        <source>Порт %1 следует расписанию %2</source>
        <translation>Port %1 follows timetable %2</translation>
    </message>
    <message>
        <source>праздник</source>
        <translation>holiday</translation>
    </message>
    <message>
        <source>%1 — праздник %2 (%3)</source>
        <translation>%1 is holiday %2 (%3)</translation>
    </message>
    <message>
        <source>; праздник %1 не действует: конец раньше начала</source>
        <translation>; holiday %1 never applies: it ends before it starts</translation>
    </message>
    <message>
        <source>день</source>
        <translation>day</translation>
    </message>
    <message>
        <source>%1, %2 %3 — в рабочем дне %4</source>
        <translation>%1, %2 %3 is within the working day %4</translation>
    </message>
    <message>
        <source>%1, %2 — выходной (00:00–00:00)</source>
        <translation>%1, %2 is a day off (00:00–00:00)</translation>
    </message>
    <message>
        <source>%1, %2 %3 — вне рабочего дня %4</source>
        <translation>%1, %2 %3 is outside the working day %4</translation>
    </message>
    <message>
        <source>ночь</source>
        <translation>night</translation>
    </message>
    <message>
        <source>Профиль %1 (%2)</source>
        <translation>Profile %1 (%2)</translation>
    </message>
    <message>
        <source>Ответ после %1</source>
        <translation>Answered after %1</translation>
    </message>
    <message>
        <source>Стартовое меню, язык %1</source>
        <translation>Start menu, language %1</translation>
    </message>
    <message>
        <source>Меню %1 нет в устройстве</source>
        <translation>The unit has no menu %1</translation>
    </message>
    <message>
        <source>нет меню </source>
        <translation>no menu </translation>
    </message>
    <message>
        <source>Сообщения %1 нет</source>
        <translation>There is no message %1</translation>
    </message>
    <message>
        <source>Играет %1</source>
        <translation>Plays %1</translation>
    </message>
    <message>
        <source>: нет файла</source>
        <translation>: no file</translation>
    </message>
    <message>
        <source>: файла %1 нет в папке сообщений</source>
        <translation>: its file %1 is not in the message folder</translation>
    </message>
    <message>
        <source>Ждёт первую цифру %1 с</source>
        <translation>Waits %1 s for the first digit</translation>
    </message>
    <message>
        <source>Абонент положил трубку</source>
        <translation>The caller hangs up</translation>
    </message>
    <message>
        <source>абонент положил трубку</source>
        <translation>the caller hung up</translation>
    </message>
    <message>
        <source>: в меню нет перевода, событие не действует</source>
        <translation>: no transfer under way in a menu, the event does nothing</translation>
    </message>
    <message>
        <source>; по умолчанию из профиля: </source>
        <translation>; the profile&apos;s default: </translation>
    </message>
    <message>
        <source>по событию %1, язык %2</source>
        <translation>on event %1, language %2</translation>
    </message>
    <message>
        <source>Ждёт номер от абонента: цифры, в конце # или пауза</source>
        <translation>Waits for a number from the caller: digits, then # or a pause</translation>
    </message>
    <message>
        <source>Меню повторяется</source>
        <translation>The menu repeats</translation>
    </message>
    <message>
        <source>Предыдущего меню нет: звонок остаётся в этом меню</source>
        <translation>There is no previous menu: the call stays in this one</translation>
    </message>
    <message>
        <source>возврат к предыдущему меню</source>
        <translation>back to the previous menu</translation>
    </message>
    <message>
        <source>Событие пропущено: меню ждёт дальше</source>
        <translation>The event is ignored: the menu waits on</translation>
    </message>
    <message>
        <source>номер: </source>
        <translation>number: </translation>
    </message>
    <message>
        <source>: не цифра номера, пропущено</source>
        <translation>: not a digit of the number, ignored</translation>
    </message>
    <message>
        <source>конец номера</source>
        <translation>end of the number</translation>
    </message>
    <message>
        <source>номер не набран</source>
        <translation>no number dialled</translation>
    </message>
    <message>
        <source>номер от абонента</source>
        <translation>the number from the caller</translation>
    </message>
    <message>
        <source>у номера %1 есть почтовый ящик</source>
        <translation>number %1 has a mailbox</translation>
    </message>
    <message>
        <source>у номера %1 нет почтового ящика</source>
        <translation>number %1 has no mailbox</translation>
    </message>
    <message>
        <source>Звонок уже завершён; не использовано: </source>
        <translation>The call is over already; not used: </translation>
    </message>
    <message>
        <source>звонка</source>
        <translation>ring</translation>
    </message>
    <message>
        <source>звонков</source>
        <translation>rings</translation>
    </message>
</context>
<context>
    <name>zr::WavOut</name>
    <message>
        <source>не удалось записать </source>
        <translation>could not write </translation>
    </message>
</context>
<context>
    <name>zr::ZR_ACTION</name>
    <message>
        <source>действие</source>
        <translation>action</translation>
    </message>
    <message>
        <source> профиль </source>
        <translation> profile </translation>
    </message>
    <message>
        <source>, язык </source>
        <translation>, language </translation>
    </message>
</context>
<context>
    <name>zr::ZR_BASE</name>
    <message>
        <source>База настроек: </source>
        <translation>Configuration base: </translation>
    </message>
</context>
<context>
    <name>zr::ZR_CODE</name>
    <message>
        <source>Строка из цифр и специальных комбинаций. Длина строки -  от </source>
        <translation>A string of digits and special combinations. String length - from </translation>
    </message>
    <message>
        <source>Строка из цифр. Длина строки -  от </source>
        <translation>A string of digits. String length - from </translation>
    </message>
    <message>
        <source> до </source>
        <translation> to </translation>
    </message>
    <message>
        <source> символов.</source>
        <translation> characters.</translation>
    </message>
    <message>
        <source>Недопустимое значение в строке набора: </source>
        <translation>Invalid value in the dial string: </translation>
    </message>
</context>
<context>
    <name>zr::ZR_CODE_RANGE</name>
    <message>
        <source>Строка цифр (от 1 до 20 символов)либо cтрока вида AA..A-BB..B,АА..А, BB..B - строки цифр одинаковой длины (от 1 до 20).</source>
        <translation>A string of digits (1 to 20 characters) or a string AA..A-BB..B, where AA..A and BB..B are strings of digits of the same length (1 to 20).</translation>
    </message>
    <message>
        <source>Недопустимый диапазон</source>
        <translation>Invalid range</translation>
    </message>
</context>
<context>
    <name>zr::ZR_DATE</name>
    <message>
        <source>Дата в формате ddmmуу</source>
        <translation>Date as ddmmyy</translation>
    </message>
    <message>
        <source>Недопустимый формат даты</source>
        <translation>Invalid date format</translation>
    </message>
</context>
<context>
    <name>zr::ZR_DATE_NOYEAR</name>
    <message>
        <source>Дата в формате ddmm</source>
        <translation>Date as ddmm</translation>
    </message>
    <message>
        <source>Недопустимый формат даты</source>
        <translation>Invalid date format</translation>
    </message>
</context>
<context>
    <name>zr::ZR_FILE</name>
    <message>
        <source>имя файла</source>
        <translation>file name</translation>
    </message>
</context>
<context>
    <name>zr::ZR_INT</name>
    <message>
        <source>целое число от </source>
        <translation>an integer from </translation>
    </message>
    <message>
        <source> до </source>
        <translation> to </translation>
    </message>
    <message>
        <source> - вне диапазона допустимых значений: [</source>
        <translation> - outside the range of allowed values: [</translation>
    </message>
</context>
<context>
    <name>zr::ZR_STR</name>
    <message>
        <source>Строка длиной до </source>
        <translation>A string of up to </translation>
    </message>
    <message>
        <source> символов.</source>
        <translation> characters.</translation>
    </message>
</context>
<context>
    <name>zr::ZR_TABLE_CLOCK</name>
    <message>
        <source>часы</source>
        <translation>clock</translation>
    </message>
    <message>
        <source>Текущая дата (ddmmyy)</source>
        <translation>Current date (ddmmyy)</translation>
    </message>
    <message>
        <source>Текущее время (hhmm)</source>
        <translation>Current time (hhmm)</translation>
    </message>
    <message>
        <source>Текущее время (секунды)</source>
        <translation>Current time (seconds)</translation>
    </message>
</context>
<context>
    <name>zr::ZR_TABLE_DEVICEINFO</name>
    <message>
        <source>данные о системе</source>
        <translation>system information</translation>
    </message>
    <message>
        <source>Код модели устройства</source>
        <translation>Unit model code</translation>
    </message>
    <message>
        <source>Серийный номер устройства</source>
        <translation>Unit serial number</translation>
    </message>
    <message>
        <source>Версия ПО в формате A.BB.CC </source>
        <translation>Software version as A.BB.CC </translation>
    </message>
    <message>
        <source>Код конфигурации</source>
        <translation>Configuration code</translation>
    </message>
    <message>
        <source>Объем свободного места в памяти в байтах </source>
        <translation>Free memory in bytes </translation>
    </message>
</context>
<context>
    <name>zr::ZR_TABLE_EXTTABLE</name>
    <message>
        <source>группы разрешенных номеров</source>
        <translation>groups of permitted numbers</translation>
    </message>
    <message>
        <source>Группа номеров [</source>
        <translation>Number group [</translation>
    </message>
</context>
<context>
    <name>zr::ZR_TABLE_MAILBOX</name>
    <message>
        <source>Номер владельца ящика</source>
        <translation>Mailbox owner number</translation>
    </message>
    <message>
        <source>Пароль ящика</source>
        <translation>Mailbox password</translation>
    </message>
    <message>
        <source>Емкость ящика в минутах</source>
        <translation>Mailbox capacity in minutes</translation>
    </message>
    <message>
        <source>Максимальное количество сообщений в ящике</source>
        <translation>Maximum number of messages in the mailbox</translation>
    </message>
    <message>
        <source>Количество дней хранения сообщения</source>
        <translation>Days a message is kept</translation>
    </message>
    <message>
        <source>Автоматически удалять старые сообщения при переполнении ящика</source>
        <translation>Delete old messages automatically when the mailbox is full</translation>
    </message>
    <message>
        <source>Приветствие</source>
        <translation>Greeting</translation>
    </message>
    <message>
        <source>Всегда воспроизводить приветствие (1) / воспроизводить приветствие только при переводе на п/я по &apos;занято/нет ответа&apos;</source>
        <translation>Always play the greeting (1) / play the greeting only on transfer to the mailbox on &apos;busy/no answer&apos;</translation>
    </message>
    <message>
        <source>Сообщение воспроизводятся в порядке поступления (0) / в обратном порядке (1)</source>
        <translation>Messages are played in the order they arrived (0) / in reverse order (1)</translation>
    </message>
    <message>
        <source>Способ оповещения о сообщениях: без оповещений (0) / индикатором сообщений на ТА  (1) / звонком на городской номер абонента (2)</source>
        <translation>Message notification: none (0) / message lamp on the phone (1) / call to the owner&apos;s outside number (2)</translation>
    </message>
    <message>
        <source>Интервал оповещений в минутах</source>
        <translation>Notification interval in minutes</translation>
    </message>
    <message>
        <source>Количество звонков при оповещении</source>
        <translation>Number of rings for a notification</translation>
    </message>
    <message>
        <source>Номер для оповещения (если отличается от номера ящика)</source>
        <translation>Number for notification (if not the mailbox number)</translation>
    </message>
    <message>
        <source>Режим переадресации звонков: отключена (0)/ на другой номер (1) / на почтовый ящик (2)</source>
        <translation>Call forwarding: off (0) / to another number (1) / to the mailbox (2)</translation>
    </message>
    <message>
        <source>Количество звонков при переадресации</source>
        <translation>Number of rings when forwarding</translation>
    </message>
    <message>
        <source>Номер телефона для переадресации</source>
        <translation>Phone number to forward to</translation>
    </message>
    <message>
        <source>свободен</source>
        <translation>free</translation>
    </message>
</context>
<context>
    <name>zr::ZR_TABLE_MAILBOXES</name>
    <message>
        <source>почтовые ящики</source>
        <translation>mailboxes</translation>
    </message>
    <message>
        <source>почтовый ящик[</source>
        <translation>mailbox[</translation>
    </message>
    <message>
        <source>ящик </source>
        <translation>mailbox </translation>
    </message>
</context>
<context>
    <name>zr::ZR_TABLE_MENU</name>
    <message>
        <source>Описание меню</source>
        <translation>Menu description</translation>
    </message>
    <message>
        <source>Индекс сообщения для языка 1</source>
        <translation>Message index for language 1</translation>
    </message>
    <message>
        <source>Индекс сообщения для языка 2</source>
        <translation>Message index for language 2</translation>
    </message>
    <message>
        <source>Индекс сообщения для языка 3</source>
        <translation>Message index for language 3</translation>
    </message>
    <message>
        <source>Действие - таймаут</source>
        <translation>Action - timeout</translation>
    </message>
    <message>
        <source>Действие - ввод цифры </source>
        <translation>Action - digit </translation>
    </message>
    <message>
        <source>Действие  - ввод *</source>
        <translation>Action - *</translation>
    </message>
    <message>
        <source>Действие  - ввод #</source>
        <translation>Action - #</translation>
    </message>
    <message>
        <source>Действие -  сигнал факса</source>
        <translation>Action - fax tone</translation>
    </message>
    <message>
        <source>использовать собственные таймеры</source>
        <translation>use own timers</translation>
    </message>
    <message>
        <source>Время ожидания набора первой цифры</source>
        <translation>Time to wait for the first digit</translation>
    </message>
    <message>
        <source>Время ожидания набора остальных цифр</source>
        <translation>Time to wait for the other digits</translation>
    </message>
    <message>
        <source>Время ожидания ответа при переводе вызова</source>
        <translation>Time to wait for an answer on call transfer</translation>
    </message>
    <message>
        <source>использовать собственные меню обработки ошибок</source>
        <translation>use own error menus</translation>
    </message>
    <message>
        <source>Меню &apos;Ошибка ввода&apos;</source>
        <translation>Menu &apos;Input error&apos;</translation>
    </message>
    <message>
        <source>Меню &apos;Ошибка набора&apos;</source>
        <translation>Menu &apos;Dialling error&apos;</translation>
    </message>
    <message>
        <source>Меню &apos;Абонент без почтового ящика занят&apos;</source>
        <translation>Menu &apos;Party without a mailbox is busy&apos;</translation>
    </message>
    <message>
        <source>Меню &apos;Абонент с почтовым ящиком занят&apos;</source>
        <translation>Menu &apos;Party with a mailbox is busy&apos;</translation>
    </message>
    <message>
        <source>Меню &apos;Абонент без почтового ящика не отвечает/недоступен&apos;</source>
        <translation>Menu &apos;Party without a mailbox does not answer/unavailable&apos;</translation>
    </message>
    <message>
        <source>Меню &apos;Абонент с почтовым ящиком не отвечает/недоступен&apos;</source>
        <translation>Menu &apos;Party with a mailbox does not answer/unavailable&apos;</translation>
    </message>
</context>
<context>
    <name>zr::ZR_TABLE_MENUS</name>
    <message>
        <source>голосовые меню</source>
        <translation>voice menus</translation>
    </message>
    <message>
        <source>меню[</source>
        <translation>menu[</translation>
    </message>
    <message>
        <source>меню </source>
        <translation>menu </translation>
    </message>
</context>
<context>
    <name>zr::ZR_TABLE_MSGTABLE</name>
    <message>
        <source>имя файла</source>
        <translation>file name</translation>
    </message>
</context>
<context>
    <name>zr::ZR_TABLE_MSGTABLES</name>
    <message>
        <source>файлы сообщений</source>
        <translation>message files</translation>
    </message>
    <message>
        <source>сообщение[</source>
        <translation>message[</translation>
    </message>
    <message>
        <source>сообщение </source>
        <translation>message </translation>
    </message>
</context>
<context>
    <name>zr::ZR_TABLE_PROFILE</name>
    <message>
        <source>Описание профиля</source>
        <translation>Profile description</translation>
    </message>
    <message>
        <source>Стартовое меню</source>
        <translation>Start menu</translation>
    </message>
    <message>
        <source>Стартовый язык</source>
        <translation>Start language</translation>
    </message>
    <message>
        <source>Число звонков до ответа на вызов</source>
        <translation>Rings before answering a call</translation>
    </message>
    <message>
        <source>Внутренний номер оператора</source>
        <translation>Operator&apos;s extension number</translation>
    </message>
    <message>
        <source>Действие по умолчанию - таймаут</source>
        <translation>Default action - timeout</translation>
    </message>
    <message>
        <source>Действие по умолчанию - ввод цифры </source>
        <translation>Default action - digit </translation>
    </message>
    <message>
        <source>Действие по умолчанию - ввод *</source>
        <translation>Default action - *</translation>
    </message>
    <message>
        <source>Действие по умолчанию - ввод #</source>
        <translation>Default action - #</translation>
    </message>
    <message>
        <source>Действие по умолчанию -  сигнал факса</source>
        <translation>Default action - fax tone</translation>
    </message>
    <message>
        <source>Действие при получении команды </source>
        <translation>Action on command </translation>
    </message>
    <message>
        <source> от УАТС</source>
        <translation> from the PBX</translation>
    </message>
    <message>
        <source>Время ожидания набора первой цифры</source>
        <translation>Time to wait for the first digit</translation>
    </message>
    <message>
        <source>Время ожидания набора остальных цифр</source>
        <translation>Time to wait for the other digits</translation>
    </message>
    <message>
        <source>Время ожидания ответа при переводе вызова</source>
        <translation>Time to wait for an answer on call transfer</translation>
    </message>
    <message>
        <source>Меню &apos;Ошибка ввода&apos;</source>
        <translation>Menu &apos;Input error&apos;</translation>
    </message>
    <message>
        <source>Меню &apos;Ошибка набора&apos;</source>
        <translation>Menu &apos;Dialling error&apos;</translation>
    </message>
    <message>
        <source>Меню &apos;Абонент без почтового ящика занят&apos;</source>
        <translation>Menu &apos;Party without a mailbox is busy&apos;</translation>
    </message>
    <message>
        <source>Меню &apos;Абонент с почтовым ящиком занят&apos;</source>
        <translation>Menu &apos;Party with a mailbox is busy&apos;</translation>
    </message>
    <message>
        <source>Меню &apos;Абонент без почтового ящика не отвечает/недоступен&apos;</source>
        <translation>Menu &apos;Party without a mailbox does not answer/unavailable&apos;</translation>
    </message>
    <message>
        <source>Меню &apos;Абонент с почтовым ящиком не отвечает/недоступен&apos;</source>
        <translation>Menu &apos;Party with a mailbox does not answer/unavailable&apos;</translation>
    </message>
    <message>
        <source>Меню &apos;Оператор занят&apos;</source>
        <translation>Menu &apos;Operator busy&apos;</translation>
    </message>
    <message>
        <source>Меню &apos;Оператор не отвечает&apos;</source>
        <translation>Menu &apos;Operator does not answer&apos;</translation>
    </message>
</context>
<context>
    <name>zr::ZR_TABLE_PROFILES</name>
    <message>
        <source>профили работы</source>
        <translation>profiles</translation>
    </message>
    <message>
        <source>профиль[</source>
        <translation>profile[</translation>
    </message>
    <message>
        <source>профиль </source>
        <translation>profile </translation>
    </message>
</context>
<context>
    <name>zr::ZR_TABLE_SYSPARAM</name>
    <message>
        <source>системные параметры</source>
        <translation>system parameters</translation>
    </message>
    <message>
        <source>Пароль настройки</source>
        <translation>Setup password</translation>
    </message>
    <message>
        <source>Пароль уровня 2</source>
        <translation>Level 2 password</translation>
    </message>
    <message>
        <source>Пароль уровня 3</source>
        <translation>Level 3 password</translation>
    </message>
    <message>
        <source>Код входа в режим настройки</source>
        <translation>Setup mode access code</translation>
    </message>
    <message>
        <source>Тип набора УАТС: </source>
        <translation>PBX dialling type: </translation>
    </message>
    <message>
        <source>Длительность цифр DTMF(мс)</source>
        <translation>DTMF digit length (ms)</translation>
    </message>
    <message>
        <source>Длительность FLASH(мс)</source>
        <translation>FLASH length (ms)</translation>
    </message>
    <message>
        <source>Уровень усиления по приему (дБ+12)</source>
        <translation>Receive gain (dB+12)</translation>
    </message>
    <message>
        <source>Уровень усиления по передаче (дБ+12)</source>
        <translation>Transmit gain (dB+12)</translation>
    </message>
    <message>
        <source>Автоматическая регулировка усиления</source>
        <translation>Automatic gain control</translation>
    </message>
    <message>
        <source>Тип перевода звонка:</source>
        <translation>Call transfer type:</translation>
    </message>
    <message>
        <source>Время ожидания команды от УАТС после ответа на вызов (мс)</source>
        <translation>Time to wait for a PBX command after answering a call (ms)</translation>
    </message>
    <message>
        <source>Пауза перед началом работы при ответе на вызов (мс)</source>
        <translation>Pause before starting work after answering a call (ms)</translation>
    </message>
    <message>
        <source>Время реакции на разрыв шлейфа (мс)</source>
        <translation>Line break reaction time (ms)</translation>
    </message>
    <message>
        <source>Код перевода вызова (внутренний звонок)</source>
        <translation>Call transfer code (internal call)</translation>
    </message>
    <message>
        <source>Код возврата к исходному вызову (внутренний звонок)</source>
        <translation>Code to return to the original call (internal call)</translation>
    </message>
    <message>
        <source>Код перевода вызова (внешний звонок)</source>
        <translation>Call transfer code (external call)</translation>
    </message>
    <message>
        <source>Код возврата к исходному вызову (внешний звонок)</source>
        <translation>Code to return to the original call (external call)</translation>
    </message>
    <message>
        <source>Маска внешнего звонка </source>
        <translation>External call mask </translation>
    </message>
    <message>
        <source>Замена маски внешнего звонка </source>
        <translation>External call mask replacement </translation>
    </message>
    <message>
        <source>Код включения индикатора сообщения</source>
        <translation>Message lamp on code</translation>
    </message>
    <message>
        <source>Код выключения индикатора сообщения</source>
        <translation>Message lamp off code</translation>
    </message>
    <message>
        <source>Код &apos;Абонент свободен, идет вызов&apos;</source>
        <translation>Code &apos;Party free, ringing&apos;</translation>
    </message>
    <message>
        <source>Код &apos;Абонент занят&apos;</source>
        <translation>Code &apos;Party busy&apos;</translation>
    </message>
    <message>
        <source>Код &apos;Не беспокоить&apos;</source>
        <translation>Code &apos;Do not disturb&apos;</translation>
    </message>
    <message>
        <source>Код &apos;Абонент ответил&apos;</source>
        <translation>Code &apos;Party answered&apos;</translation>
    </message>
    <message>
        <source>Код &apos;Разрыв соединения&apos;</source>
        <translation>Code &apos;Disconnect&apos;</translation>
    </message>
    <message>
        <source>Код команды </source>
        <translation>Command code </translation>
    </message>
    <message>
        <source> от УАТС</source>
        <translation> from the PBX</translation>
    </message>
    <message>
        <source>Расписание для порта </source>
        <translation>Timetable for port </translation>
    </message>
    <message>
        <source>Включен </source>
        <translation>On </translation>
    </message>
    <message>
        <source>Порт </source>
        <translation>Port </translation>
    </message>
</context>
<context>
    <name>zr::ZR_TABLE_TIMETABLE</name>
    <message>
        <source>Описание расписания</source>
        <translation>Timetable description</translation>
    </message>
    <message>
        <source>Дневной профиль</source>
        <translation>Day profile</translation>
    </message>
    <message>
        <source>Ночной профиль</source>
        <translation>Night profile</translation>
    </message>
    <message>
        <source>Праздничный профиль</source>
        <translation>Holiday profile</translation>
    </message>
    <message>
        <source>Время начала рабочего дня, [</source>
        <translation>Working day start time, [</translation>
    </message>
    <message>
        <source>Время конца рабочего дня, [</source>
        <translation>Working day end time, [</translation>
    </message>
    <message>
        <source>Использовать данные для праздника[</source>
        <translation>Use the data for holiday[</translation>
    </message>
    <message>
        <source>Дата начала для праздника[</source>
        <translation>Start date for holiday[</translation>
    </message>
    <message>
        <source>Дата конца для праздника[</source>
        <translation>End date for holiday[</translation>
    </message>
    <message>
        <source>Стартовое меню для праздника[</source>
        <translation>Start menu for holiday[</translation>
    </message>
</context>
<context>
    <name>zr::ZR_TABLE_TIMETABLES</name>
    <message>
        <source>расписания работы</source>
        <translation>timetables</translation>
    </message>
    <message>
        <source>расписание[</source>
        <translation>timetable[</translation>
    </message>
    <message>
        <source>расписание </source>
        <translation>timetable </translation>
    </message>
</context>
<context>
    <name>zr::ZR_TIME</name>
    <message>
        <source>Время в формате hhmm</source>
        <translation>Time as hhmm</translation>
    </message>
    <message>
        <source>Недопустимый формат времени</source>
        <translation>Invalid time format</translation>
    </message>
</context>
<context>
    <name>zr::cli</name>
    <message>
        <source>zrtool: неизвестный тип устройства %s (известны: 29, 28)
</source>
        <translation>zrtool: unknown device type %s (known: 29, 28)
</translation>
    </message>
    <message>
        <source>zrtool: нет таблицы %s%s
</source>
        <translation>zrtool: no table %s%s
</translation>
    </message>
    <message>
        <source>zrtool: в таблице %s нет поля %s%s
</source>
        <translation>zrtool: table %s has no field %s%s
</translation>
    </message>
    <message>
        <source>zrtool: Файл не найден: %s
</source>
        <translation>zrtool: File not found: %s
</translation>
    </message>
    <message>
        <source>zrtool: %s не загружен
</source>
        <translation>zrtool: %s not loaded
</translation>
    </message>
    <message>
        <source>zrtool: %s не изменён: в нём есть значения, которые база не принимает (исправьте их в файле)
</source>
        <translation>zrtool: %s not changed: it holds values the base does not accept (correct them in the file)
</translation>
    </message>
    <message>
        <source>  schema [--type 29|28] [TABLE]       таблицы новой базы или поля одной таблицы
</source>
        <translation>  schema [--type 29|28] [TABLE]       the tables of a new base or the fields of one table
</translation>
    </message>
    <message>
        <source>  check [--type 29|28] TABLE KEY VALUE проверить значение так, как его примет поле
</source>
        <translation>  check [--type 29|28] TABLE KEY VALUE check a value as the field would take it
</translation>
    </message>
    <message>
        <source>  tokens [--type 29|28] TABLE KEY TEXT разобрать строку набора на элементы
</source>
        <translation>  tokens [--type 29|28] TABLE KEY TEXT split a dial string into its elements
</translation>
    </message>
    <message>
        <source>  new [--type 29|28] FILE.zrc          создать новую базу и её папку сообщений
</source>
        <translation>  new [--type 29|28] FILE.zrc          create a new base and its message folder
</translation>
    </message>
    <message>
        <source>  show FILE.zrc [TABLE] [--display]    строки TABLE KEY=значение в порядке файла
</source>
        <translation>  show FILE.zrc [TABLE] [--display]    lines TABLE KEY=value in the file&apos;s order
</translation>
    </message>
    <message>
        <source>  get FILE.zrc TABLE KEY               одно значение
</source>
        <translation>  get FILE.zrc TABLE KEY               one value
</translation>
    </message>
    <message>
        <source>  set FILE.zrc TABLE KEY VALUE [...]   изменить значения: все или ни одного
</source>
        <translation>  set FILE.zrc TABLE KEY VALUE [...]   change values: all or none
</translation>
    </message>
    <message>
        <source>  lint FILE.zrc [--json]               проверка базы целиком: &quot;error|warning|note ТАБЛИЦА ПОЛЕ:
                                       что исправить&quot; (код 1, если есть ошибки)
</source>
        <translation>  lint FILE.zrc [--json]               check the whole base: &quot;error|warning|note TABLE FIELD:
                                       what to correct&quot; (code 1 if there are errors)
</translation>
    </message>
    <message>
        <source>  flow FILE.zrc [--port N] (--dot | --svg FILE | --pdf FILE)
                                       схема вызовов: от портов через расписания и профили
                                       к меню и действиям
</source>
        <translation>  flow FILE.zrc [--port N] (--dot | --svg FILE | --pdf FILE)
                                       call flow: from the ports through timetables and profiles
                                       to menus and actions
</translation>
    </message>
    <message>
        <source>  history [--serial N] list | show ID | restore ID FILE.zrc
                                       снимки устройств после каждого чтения и записи: список,
                                       содержимое, восстановление в новую базу с её сообщениями
</source>
        <translation>  history [--serial N] list | show ID | restore ID FILE.zrc
                                       snapshots of units after every read and write: list,
                                       contents, restore into a new base with its messages
</translation>
    </message>
    <message>
        <source>  convert IN OUT.zrm [--normalize] | IN.zrm OUT.wav
                                       звук (WAV, MP3, Ogg, Opus, FLAC...) в формат устройства и
                                       обратно; --normalize: пик -1 дБ, без тишины по краям
</source>
        <translation>  convert IN OUT.zrm [--normalize] | IN.zrm OUT.wav
                                       sound (WAV, MP3, Ogg, Opus, FLAC...) to the unit&apos;s format and
                                       back; --normalize: peak -1 dB, no silence at the ends
</translation>
    </message>
    <message>
        <source>  say [--voice ru|en] [--rate N] TEXT OUT.wav
                                       озвучить текст: WAV 8000 Гц моно для устройства
</source>
        <translation>  say [--voice ru|en] [--rate N] TEXT OUT.wav
                                       speak a text: WAV 8000 Hz mono for the unit
</translation>
    </message>
    <message>
        <source>  ports                                последовательные порты; USB-адаптер устройства отмечен
  ports --check [PORT...]              можно ли открыть каждый порт, а если нет — почему и что
                                       сделать (код 1, если хоть один нельзя)
</source>
        <translation>  ports                                serial ports; the unit&apos;s USB adapter is marked
  ports --check [PORT...]              whether each port opens, and if not, why and what to
                                       do (code 1 if any does not)
</translation>
    </message>
    <message>
        <source>  info --port P [--password X | --base FILE.zrc]
                                       войти и показать сведения об устройстве
</source>
        <translation>  info --port P [--password X | --base FILE.zrc]
                                       log in and show the unit&apos;s information
</translation>
    </message>
    <message>
        <source>  upload --port P --object CODE[10] FILE.wav
                                       передать файл сообщения (2000..2499 или ящик 600..649 и 10),
                                       если он поместится, и сверить, что устройство его хранит
</source>
        <translation>  upload --port P --object CODE[10] FILE.wav
                                       send a message file (2000..2499, or mailbox 600..649 and 10)
                                       if it fits, and check that the unit holds it as sent
</translation>
    </message>
    <message>
        <source>  download --port P --object CODE[10] DIR
                                       получить файл сообщения в папку DIR
</source>
        <translation>  download --port P --object CODE[10] DIR
                                       fetch a message file into the folder DIR
</translation>
    </message>
    <message>
        <source>  firmware --port P IMAGE [--any-name] загрузить прошивку через загрузчик
</source>
        <translation>  firmware --port P IMAGE [--any-name] load firmware through the boot loader
</translation>
    </message>
    <message>
        <source>  reset --port P --yes                 сбросить все настройки устройства
</source>
        <translation>  reset --port P --yes                 reset all the unit&apos;s settings
</translation>
    </message>
    <message>
        <source>  log --port P [--ports 1,3] [--no-system] [--out FILE] [--seconds N]
                                       журнал обработки звонков до Ctrl-C
</source>
        <translation>  log --port P [--ports 1,3] [--no-system] [--out FILE] [--seconds N]
                                       call handling log until Ctrl-C
</translation>
    </message>
    <message>
        <source>  clock --port P [--set now|&quot;ddmmyy hhmm ss&quot;]
                                       часы устройства или их установка
</source>
        <translation>  clock --port P [--set now|&quot;ddmmyy hhmm ss&quot;]
                                       the unit&apos;s clock, or set it
</translation>
    </message>
    <message>
        <source>неизвестная команда </source>
        <translation>unknown command </translation>
    </message>
    <message>
        <source>zrtool: не удалось запустить %s: %s
</source>
        <translation>zrtool: could not start %s: %s
</translation>
    </message>
    <message>
        <source>использование: zrtool COMMAND ...   (zrtool COMMAND --help — об одной команде)
</source>
        <translation>usage: zrtool COMMAND ...   (zrtool COMMAND --help — about one command)
</translation>
    </message>
    <message>
        <source>использование: zrtool %s</source>
        <translation>usage: zrtool %s</translation>
    </message>
    <message>
        <source>convert преобразует звук в .zrm или .zrm в .wav</source>
        <translation>convert turns a sound into .zrm or .zrm into .wav</translation>
    </message>
    <message>
        <source>--normalize только для звука в .zrm</source>
        <translation>--normalize only for a sound into .zrm</translation>
    </message>
    <message>
        <source>zrtool: %s — не таблица сообщения (2000..2499) и не приветствие ящика (600..649 и 10)
</source>
        <translation>zrtool: %s is neither a message table (2000..2499) nor a mailbox greeting (600..649 and 10)
</translation>
    </message>
    <message>
        <source>пути портов — только с --check</source>
        <translation>port paths — only with --check</translation>
    </message>
    <message>
        <source>можно открыть</source>
        <translation>can be opened</translation>
    </message>
    <message>
        <source>у устройства нет файла для %s
</source>
        <translation>the unit has no file for %s
</translation>
    </message>
    <message>
        <source>zrtool: %s или его папка сообщений уже существует
</source>
        <translation>zrtool: %s or its message folder already exists
</translation>
    </message>
    <message>
        <source>нужен один из --dot, --svg FILE, --pdf FILE</source>
        <translation>one of --dot, --svg FILE, --pdf FILE is needed</translation>
    </message>
    <message>
        <source>--port: номер порта от 1 до </source>
        <translation>--port: a port number from 1 to </translation>
    </message>
    <message>
        <source>%s %s %s %s таблиц: %zu файлов: %zu
</source>
        <translation>%s %s %s %s tables: %zu files: %zu
</translation>
    </message>
    <message>
        <source>zrtool: нет снимка %s
</source>
        <translation>zrtool: no snapshot %s
</translation>
    </message>
    <message>
        <source>  таблица %s
</source>
        <translation>  table %s
</translation>
    </message>
    <message>
        <source>  файл %s %s
</source>
        <translation>  file %s %s
</translation>
    </message>
    <message>
        <source>%s восстановлен из снимка %s (%s, %s)
</source>
        <translation>%s restored from snapshot %s (%s, %s)
</translation>
    </message>
    <message>
        <source>zrtool: %s — не поле строки набора
</source>
        <translation>zrtool: %s is not a dial string field
</translation>
    </message>
    <message>
        <source>zrtool: нет таблицы %s для обмена%s
</source>
        <translation>zrtool: no table %s to exchange%s
</translation>
    </message>
    <message>
        <source>снимок в истории устройства: %s %s
</source>
        <translation>snapshot in the unit&apos;s history: %s %s
</translation>
    </message>
    <message>
        <source>zrtool: история устройства не сохранена: %s
</source>
        <translation>zrtool: the unit&apos;s history was not saved: %s
</translation>
    </message>
    <message>
        <source>в --tables нужна хотя бы одна таблица</source>
        <translation>--tables needs at least one table</translation>
    </message>
    <message>
        <source>zrtool: %s нет: создаётся новая база типа %d
</source>
        <translation>zrtool: %s does not exist: a new base of type %d is made
</translation>
    </message>
    <message>
        <source>нет терминала, чтобы спросить о замене и удалении файлов в устройстве: укажите --replace-files yes|no и --delete-files yes|no</source>
        <translation>no terminal to ask about replacing and deleting files on the unit: give --replace-files yes|no and --delete-files yes|no</translation>
    </message>
    <message>
        <source>zrtool: прервано сигналом
</source>
        <translation>zrtool: interrupted by a signal
</translation>
    </message>
    <message>
        <source>%s и папка сообщений не изменены
</source>
        <translation>%s and the message folder not changed
</translation>
    </message>
    <message>
        <source>%s сохранён с прочитанными таблицами; остальные не изменены
</source>
        <translation>%s saved with the tables read; the others not changed
</translation>
    </message>
    <message>
        <source>zrtool: %s; сравнены только прочитанные таблицы
</source>
        <translation>zrtool: %s; only the tables read were compared
</translation>
    </message>
    <message>
        <source> Чтобы загрузить, укажите --any-name.</source>
        <translation> To load it, give --any-name.</translation>
    </message>
    <message>
        <source>zrtool: %s Чтобы продолжить, укажите --yes.
</source>
        <translation>zrtool: %s To go on, give --yes.
</translation>
    </message>
    <message>
        <source>нет линии </source>
        <translation>no line </translation>
    </message>
    <message>
        <source>--set принимает now или &quot;ddmmyy hhmm ss&quot;</source>
        <translation>--set takes now or &quot;ddmmyy hhmm ss&quot;</translation>
    </message>
    <message>
        <source>--voice: ru или en</source>
        <translation>--voice: ru or en</translation>
    </message>
    <message>
        <source>--rate: слов в минуту, от 80 до 450</source>
        <translation>--rate: words per minute, 80 to 450</translation>
    </message>
    <message>
        <source>zrtool: --on-error принимает stop, retry или skip
</source>
        <translation>zrtool: --on-error takes stop, retry or skip
</translation>
    </message>
    <message>
        <source>  report FILE.zrc (--html FILE | --pdf FILE)
                                       отчёт о настройках для заказчика: параметры, расписания,
                                       профили и меню с действиями словами, сообщения, проверка,
                                       схема вызовов
</source>
        <translation>  report FILE.zrc (--html FILE | --pdf FILE)
                                       the settings as a report for the customer: parameters,
                                       timetables, profiles and menus with their actions in words,
                                       messages, the check, the call flow
</translation>
    </message>
    <message>
        <source>нужен один из --html FILE, --pdf FILE</source>
        <translation>one of --html FILE, --pdf FILE is needed</translation>
    </message>
    <message>
        <source>zrtool: устройство хранит %s вместо %s
</source>
        <translation>zrtool: the unit holds %s instead of %s
</translation>
    </message>
    <message>
        <source>zrtool: не удалось открыть %s: %s
</source>
        <translation>zrtool: could not open %s: %s
</translation>
    </message>
    <message>
        <source>zrtool: %s: звук слишком короток: результат пуст
</source>
        <translation>zrtool: %s: the sound is too short: the result is empty
</translation>
    </message>
    <message>
        <source>zrtool: снимок %s не восстановлен: его база не загружается
</source>
        <translation>zrtool: snapshot %s not restored: its base does not load
</translation>
    </message>
    <message>
        <source>%s заменён файлом устройства; прежний сохранён как %s
</source>
        <translation>%s replaced by the unit&apos;s file; the old one is kept as %s
</translation>
    </message>
    <message>
        <source>у %1 нет значения</source>
        <translation>%1 has no value</translation>
    </message>
    <message>
        <source>неизвестный параметр %1</source>
        <translation>unknown option %1</translation>
    </message>
    <message>
        <source>не хватает аргументов</source>
        <translation>arguments are missing</translation>
    </message>
    <message>
        <source>лишний аргумент %1</source>
        <translation>one argument too many: %1</translation>
    </message>
    <message>
        <source>zrtool: %s %s: «%s» — не действие этого поля (его действия: zrtool actions %s %s)
</source>
        <translation>zrtool: %s %s: “%s” is not an action of this field (its actions: zrtool actions %s %s)
</translation>
    </message>
    <message>
        <source>  actions [--type 29|28] [TABLE KEY]   виды действий (все или те, что берёт поле): код, слова,
                                       что идёт после двоеточия; set и check берут действие кодом
                                       или словами, как их печатает show --display
</source>
        <translation>  actions [--type 29|28] [TABLE KEY]   kinds of action (all, or those the field takes): code, words,
                                       what follows the colon; set and check take an action as its
                                       code or in words, as show --display prints them
</translation>
    </message>
    <message>
        <source>  attach FILE.zrc TABLE SOUND [--normalize] [--replace]
                                       звук (WAV, MP3, Ogg, Opus, FLAC...) в сообщение MsgTable(N)
                                       или приветствие ящика: в папку таблицы и в её поле, как
                                       &quot;Обзор&quot; в окне; файл с тем же именем, но другим звуком
                                       заменяется только с --replace
</source>
        <translation>  attach FILE.zrc TABLE SOUND [--normalize] [--replace]
                                       a sound (WAV, MP3, Ogg, Opus, FLAC...) into a message MsgTable(N)
                                       or a mailbox&apos;s greeting: into the table&apos;s folder and its field, as
                                       &quot;Browse&quot; does in the window; a file of the same name but another
                                       sound is replaced only with --replace
</translation>
    </message>
    <message>
        <source>Частота дискретизации: %u Гц
</source>
        <translation>Sample rate: %u Hz
</translation>
    </message>
    <message>
        <source>Длительность звука: %u мин %u с
</source>
        <translation>Length of the sound: %u min %u s
</translation>
    </message>
    <message>
        <source>нужен %1</source>
        <translation>%1 is needed</translation>
    </message>
    <message>
        <source>zrtool: в папке %s нет файла %s (zrtool attach %s %s ЗВУК кладёт его туда)
</source>
        <translation>zrtool: the folder %s has no file %s (zrtool attach %s %s SOUND puts it there)
</translation>
    </message>
    <message>
        <source>после FILE.zrc значения идут тройками TABLE KEY VALUE</source>
        <translation>after FILE.zrc values come in threes: TABLE KEY VALUE</translation>
    </message>
    <message>
        <source>нужно list, show ID или restore ID FILE.zrc</source>
        <translation>list, show ID or restore ID FILE.zrc is needed</translation>
    </message>
    <message>
        <source>нужны TABLE и KEY или ничего</source>
        <translation>TABLE and KEY are needed, or neither</translation>
    </message>
    <message>
        <source>zrtool: %s %s — не поле действия
</source>
        <translation>zrtool: %s %s is not an action field
</translation>
    </message>
    <message>
        <source>: меню N или его описание [профиль NN][, язык 1..3]</source>
        <translation>: menu N or its description [profile NN][, language 1..3]</translation>
    </message>
    <message>
        <source>%1 принимает yes или no</source>
        <translation>%1 takes yes or no</translation>
    </message>
    <message>
        <source>zrtool: журнал устройства на %s: ждём звонков (Ctrl-C — остановить)
</source>
        <translation>zrtool: the unit&apos;s log on %s: waiting for calls (Ctrl-C stops)
</translation>
    </message>
    <message>
        <source>zrtool: запись журнала закончится через %d с
</source>
        <translation>zrtool: the log capture ends in %d s
</translation>
    </message>
    <message>
        <source>zrtool: в таблице %s нет звука: нужна таблица сообщения (MsgTable(N)) или ящика
</source>
        <translation>zrtool: the table %s has no sound: a message table (MsgTable(N)) or a mailbox is needed
</translation>
    </message>
    <message>
        <source>zrtool: в папке уже есть другой файл %s; чтобы заменить его, укажите --replace
</source>
        <translation>zrtool: the folder already has another file %s; to replace it, give --replace
</translation>
    </message>
    <message>
        <source>в базе %1; запись не начата (--force — записать всё равно)</source>
        <translation>the base has %1; the write was not started (--force writes anyway)</translation>
    </message>
    <message>
        <source>%s	отвечает, время отклика %lld мс%s
</source>
        <translation>%s	answers, round trip %lld ms%s
</translation>
    </message>
    <message>
        <source>; настройки линии приняты: 38400 бод, 8N2, без управления потоком</source>
        <translation>; line settings taken: 38400 baud, 8N2, no flow control</translation>
    </message>
    <message>
        <source>  call FILE.zrc --port N [--at &quot;ГГГГ-ММ-ДД ЧЧ:ММ&quot;] [--keys &quot;1,#,T,F&quot;] [--json]
                                       пробный звонок: что сделает устройство, шаг за шагом и
                                       почему (T тишина, F факс, B занято, N нет ответа, H отбой);
                                       --save ИМЯ [--expect КОНЕЦ] — сохранить в базе как проверку
  call FILE.zrc --all [--json]         все сохранённые звонки (код 1, если какой-то кончился
                                       иначе); call FILE.zrc --forget ИМЯ — убрать звонок
</source>
        <translation>  call FILE.zrc --port N [--at &quot;YYYY-MM-DD HH:MM&quot;] [--keys &quot;1,#,T,F&quot;] [--json]
                                       a test call: what the unit does, step by step and why
                                       (T silence, F fax, B busy, N no answer, H hang-up);
                                       --save NAME [--expect END] keeps it in the base as a check
  call FILE.zrc --all [--json]         every kept call (exit 1 when one ends elsewhere);
                                       call FILE.zrc --forget NAME removes a call
</translation>
    </message>
    <message>
        <source>       почему: %s
</source>
        <translation>       why: %s
</translation>
    </message>
    <message>
        <source>Конец: %s
</source>
        <translation>End: %s
</translation>
    </message>
    <message>
        <source>верно   %s: %s
</source>
        <translation>passed  %s: %s
</translation>
    </message>
    <message>
        <source>НЕВЕРНО %s: ожидался конец «%s», а звонок кончился так: «%s»
</source>
        <translation>FAILED  %s: the expected end was “%s”, the call ended so: “%s”
</translation>
    </message>
    <message>
        <source>В базе нет пробных звонков (zrtool call ... --save ИМЯ)
</source>
        <translation>The base has no test calls (zrtool call ... --save NAME)
</translation>
    </message>
    <message>
        <source>Ни один пробный звонок не доходит до:
</source>
        <translation>No test call reaches:
</translation>
    </message>
    <message>
        <source>пробные звонки кончились не так, как ожидалось: %1 из %2</source>
        <translation>test calls ended other than expected: %1 of %2</translation>
    </message>
    <message>
        <source>zrtool: в базе нет пробного звонка «%s»
</source>
        <translation>zrtool: the base has no test call “%s”
</translation>
    </message>
    <message>
        <source>нужен --port N (или --all)</source>
        <translation>--port N is needed (or --all)</translation>
    </message>
    <message>
        <source>--at «%1»: нужно «ГГГГ-ММ-ДД ЧЧ:ММ» или «ДД.ММ ЧЧ:ММ» с существующей датой</source>
        <translation>--at “%1”: “YYYY-MM-DD HH:MM” or “DD.MM HH:MM” with a date that exists is needed</translation>
    </message>
    <message>
        <source>--save: нужно имя пробного звонка</source>
        <translation>--save: the test call needs a name</translation>
    </message>
    <message>
        <source>Порт %d, %s
</source>
        <translation>Port %d, %s
</translation>
    </message>
    <message>
        <source>пробный звонок %s: ожидался конец «%s», а звонок кончился так: «%s»
</source>
        <translation>test call %s: the expected end was “%s”, the call ended so: “%s”
</translation>
    </message>
    <message>
        <source>устройство</source>
        <translation>unit</translation>
    </message>
    <message>
        <source>итог</source>
        <translation>result</translation>
    </message>
    <message>
        <source>таблиц</source>
        <translation>tables</translation>
    </message>
    <message>
        <source>файлов</source>
        <translation>files</translation>
    </message>
    <message>
        <source>время</source>
        <translation>time</translation>
    </message>
    <message>
        <source>сообщение</source>
        <translation>message</translation>
    </message>
    <message>
        <source>--jobs и --timeout принимают целое число</source>
        <translation>--jobs and --timeout take a whole number</translation>
    </message>
    <message>
        <source>--jobs от 1 до 64, --timeout не меньше 1 секунды</source>
        <translation>--jobs from 1 to 64, --timeout at least 1 second</translation>
    </message>
    <message>
        <source>Пароль устройства для связки ключей: </source>
        <translation>The unit&apos;s password for the keyring: </translation>
    </message>
    <message>
        <source>пароль указывается одним способом</source>
        <translation>give the password one way only</translation>
    </message>
    <message>
        <source>пароль не введён</source>
        <translation>no password entered</translation>
    </message>
    <message>
        <source>%s: запись изменена в %s
</source>
        <translation>%s: record changed in %s
</translation>
    </message>
    <message>
        <source>%s: внесено в %s
</source>
        <translation>%s: added to %s
</translation>
    </message>
    <message>
        <source>порт</source>
        <translation>port</translation>
    </message>
    <message>
        <source>снимок</source>
        <translation>backup</translation>
    </message>
    <message>
        <source>последняя связь</source>
        <translation>last contact</translation>
    </message>
    <message>
        <source>отличия</source>
        <translation>differences</translation>
    </message>
    <message>
        <source>версия ПО</source>
        <translation>software</translation>
    </message>
    <message>
        <source>свободно</source>
        <translation>free</translation>
    </message>
    <message>
        <source>часы</source>
        <translation>clock</translation>
    </message>
    <message>
        <source>устройства %1, ждущего записи, больше нет в перечне</source>
        <translation>unit %1, waiting to be written, is no longer in the inventory</translation>
    </message>
    <message>
        <source>%1; запись не начата (--force — записать всё равно)</source>
        <translation>%1; nothing written (--force writes anyway)</translation>
    </message>
    <message>
        <source>у устройств некому ответить о файлах: нужен %1 yes|no</source>
        <translation>nobody at the units can answer about files: %1 yes|no is needed</translation>
    </message>
    <message>
        <source>ни одно устройство не ждёт записи
</source>
        <translation>no unit is waiting to be written
</translation>
    </message>
    <message>
        <source>--canary принимает целое число</source>
        <translation>--canary takes a whole number</translation>
    </message>
    <message>
        <source>ждёт: пробная запись не удалась</source>
        <translation>waiting: the canary write failed</translation>
    </message>
    <message>
        <source>ждёт: волна остановлена</source>
        <translation>waiting: the wave was stopped</translation>
    </message>
    <message>
        <source>не записаны: %s; продолжить с ними: zrtool fleet write %s --resume ...
</source>
        <translation>not written: %s; to go on with them: zrtool fleet write %s --resume ...
</translation>
    </message>
    <message>
        <source>в образе не найдена версия вида A.BB.CC: укажите --version</source>
        <translation>the image holds no version like A.BB.CC: give --version</translation>
    </message>
    <message>
        <source>git: без изменений
</source>
        <translation>git: no changes
</translation>
    </message>
    <message>
        <source>git: коммит %s
</source>
        <translation>git: commit %s
</translation>
    </message>
    <message>
        <source>отчёт: %s
</source>
        <translation>report: %s
</translation>
    </message>
    <message>
        <source>zrtool: в перечне %s нет устройств (zrtool fleet add)
</source>
        <translation>zrtool: the inventory %s has no units (zrtool fleet add)
</translation>
    </message>
    <message>
        <source>в файле нет звука</source>
        <translation>the file holds no sound</translation>
    </message>
    <message>
        <source>  diff A.zrc B.zrc                     различающиеся значения (код 1, если есть)
  diff --port P FILE.zrc [--tables LIST] [--verbose]
                                       значения и файлы сообщений, которыми база отличается от
                                       устройства (код 1, если есть или прочитано не всё)
</source>
        <translation>  diff A.zrc B.zrc                     the values that differ (code 1 if any)
  diff --port P FILE.zrc [--tables LIST] [--verbose]
                                       values and message files in which the base differs from
                                       the unit (code 1 if any, or if not all was read)
</translation>
    </message>
    <message>
        <source>  read --port P FILE.zrc [--tables LIST] [--no-messages] [--save-partial] [--no-verify]
        [--verbose]                    прочитать таблицы (и файлы сообщений) в базу, каждую
                                       дважды (--no-verify: один раз, и значение, искажённое
                                       помехами на линии, попадёт в базу); если FILE
                                       нет, создаётся новая база типа --type; база сохраняется,
                                       только если прочитано всё (или с --save-partial)
</source>
        <translation>  read --port P FILE.zrc [--tables LIST] [--no-messages] [--save-partial] [--no-verify]
        [--verbose]                    read tables (and message files) into the base, each
                                       twice (--no-verify: once, and a value the line damaged
                                       reaches the base); if FILE
                                       does not exist, a new base of --type is made; the base is
                                       saved only when all was read (or with --save-partial)
</translation>
    </message>
    <message>
        <source>zrtool: неизвестная команда %s%s (zrtool --help — все команды)
</source>
        <translation>zrtool: unknown command %s%s (zrtool --help lists the commands)
</translation>
    </message>
    <message>
        <source>база занята</source>
        <translation>the base is busy</translation>
    </message>
    <message>
        <source>перечень занят</source>
        <translation>the inventory is busy</translation>
    </message>
    <message>
        <source>--window принимает число таблиц от 1 до %1</source>
        <translation>--window takes a number of tables from 1 to %1</translation>
    </message>
    <message>
        <source>файлы загружены</source>
        <translation>files fetched</translation>
    </message>
    <message>
        <source>--replace-files принимает yes, no или all</source>
        <translation>--replace-files takes yes, no or all</translation>
    </message>
    <message>
        <source>  write --port P FILE.zrc [--tables LIST] [--replace-files yes|no|all] [--delete-files yes|no]
        [--no-verify] [--force] [--changed]
                                       записать таблицы и файлы сообщений и сверить записанное
                                       (--changed: сначала прочитать устройство и записать только
                                       таблицы, которые отличаются)
                                       (файл, который устройство держит тем же, что в последнем
                                       снимке, не посылается снова, с all — посылается)
                                       (--no-verify: без сверки, искажённое на линии не заметить)
                                       (без терминала нужны оба параметра о файлах); база, в которой
                                       проверка (lint) находит ошибки или пробный звонок (call --all)
                                       кончается не так, записывается только с --force
                                       (не в терминал — только неудачные таблицы и итог;
                                       --verbose — каждая таблица, как в терминале)
</source>
        <translation>  write --port P FILE.zrc [--tables LIST] [--replace-files yes|no|all] [--delete-files yes|no]
        [--no-verify] [--force] [--changed]
                                       write tables and message files and verify what was written
                                       (--changed: read the unit first and write only the tables
                                       that differ)
                                       (a file the unit holds the same as in its last snapshot
                                       is not sent again; with all it is)
                                       (--no-verify: no verification; what the line garbled goes unnoticed)
                                       (without a terminal both file options are needed); a base in
                                       which the check (lint) finds errors or a test call (call --all)
                                       ends elsewhere is written only with --force
                                       (not to a terminal: only the tables that failed and the summary;
                                       --verbose: every table, as on a terminal)
</translation>
    </message>
    <message>
        <source>--changed — только для записи</source>
        <translation>--changed is for a write only</translation>
    </message>
    <message>
        <source>zrtool: устройство не прочитано целиком, ничего не записано: %s
</source>
        <translation>zrtool: the unit was not read whole, nothing was written: %s
</translation>
    </message>
    <message>
        <source>В устройстве всё как в базе: записывать нечего</source>
        <translation>The unit holds everything as the base has it: nothing to write</translation>
    </message>
    <message>
        <source>Отличается от базы таблиц: %zu из %zu
</source>
        <translation>Tables that differ from the base: %zu of %zu
</translation>
    </message>
    <message>
        <source>не сработал %s
</source>
        <translation>hook failed: %s
</translation>
    </message>
    <message>
        <source>  export FILE.zrc mailboxes|number-groups|menu-keys --csv [--output FILE] [--passwords]
        [--separator ,|;]                список для таблицы (ящики: номер, владелец, приветствие;
                                       пароли — только с --passwords; группы номеров; клавиши
                                       меню с действиями словами) на вывод или в файл
</source>
        <translation>  export FILE.zrc mailboxes|number-groups|menu-keys --csv [--output FILE] [--passwords]
        [--separator ,|;]                a list for a spreadsheet (mailboxes: number, owner, greeting;
                                       passwords only with --passwords; number groups; menu keys
                                       with their actions in words) to the output or a file
</translation>
    </message>
    <message>
        <source>  import FILE.zrc mailboxes|number-groups|menu-keys LIST.csv
                                       список из таблицы в базу: всё или ничего; UTF-8, «,» или «;»,
                                       названия столбцов по-русски или по-английски; пустая ячейка
                                       оставляет значение, «-» очищает его
</source>
        <translation>  import FILE.zrc mailboxes|number-groups|menu-keys LIST.csv
                                       a list from a spreadsheet into the base: all or nothing; UTF-8,
                                       “,” or “;”, column names in Russian or English; an empty cell
                                       keeps the value, “-” clears it
</translation>
    </message>
    <message>
        <source>нет такого списка: «%1» (есть mailboxes, number-groups, menu-keys)</source>
        <translation>no such list: “%1” (there are mailboxes, number-groups, menu-keys)</translation>
    </message>
    <message>
        <source>нужен --csv: списки выводятся как CSV</source>
        <translation>--csv is needed: lists are written as CSV</translation>
    </message>
    <message>
        <source>--separator: «,» или «;»</source>
        <translation>--separator: “,” or “;”</translation>
    </message>
    <message>
        <source>zrtool: нет файла %s
</source>
        <translation>zrtool: no file %s
</translation>
    </message>
    <message>
        <source>zrtool: %s не изменён: ничего из списка не внесено
</source>
        <translation>zrtool: %s is unchanged: nothing of the list was taken
</translation>
    </message>
    <message>
        <source>%s: строк внесено: %d (%s)
</source>
        <translation>%s: rows taken: %d (%s)
</translation>
    </message>
    <message>
        <source>     команды обмена с устройством принимают также --password X (пароль устройства; иначе из
     базы или по умолчанию) или --password-env VAR (он же из переменной: его не видно в списке
     процессов), --type 29|28, --on-error stop|retry|skip (по умолчанию stop);
     LIST — имена таблиц через запятую, контейнер означает все его таблицы; Ctrl-C — &quot;Стоп&quot;;
     P — путь устройства, COM-порт, tcp://УЗЕЛ:ПОРТ, rfc2217://УЗЕЛ:ПОРТ или tls://УЗЕЛ:ПОРТ;
     --ca FILE — удостоверяющий центр сервера tls:// (иначе системное хранилище);
     --window N — сколько чтений посылать разом (1 — по одному; иначе 8, если отклик линии
     от 20 мс, и по одному, если быстрее)
</source>
        <translation>     commands that talk to the unit also take --password X (the unit&apos;s password; otherwise from
     the base or the default) or --password-env VAR (the same from a variable: no process list
     shows it), --type 29|28, --on-error stop|retry|skip (default stop);
     LIST — table names separated by commas, a container means all its tables; Ctrl-C — &quot;Stop&quot;;
     P — a device path, a COM port, tcp://HOST:PORT, rfc2217://HOST:PORT or tls://HOST:PORT;
     --ca FILE — the certificate authority of a tls:// server (otherwise the system&apos;s store);
     --window N — how many reads to send at once (1 — one at a time; otherwise 8 where the line&apos;s
     round trip is 20 ms or more, one at a time where it is faster)
</translation>
    </message>
    <message>
        <source>  fleet add INVENTORY NAME --port P --base FILE.zrc [--serial N] [--tags T,...]
        [--password-env VAR | --password-file FILE | --password-keyring]
                                       внести устройство в перечень (или изменить его запись)
  fleet list INVENTORY [--only LIST] [--json | --metrics FILE]
                                       устройства: последний снимок, последняя связь, отличия
                                       (--metrics: в файл для node exporter, целиком или никак)
  fleet facts|backup|diff|write|firmware INVENTORY [--only LIST] [--jobs N] [--timeout S] [--window N] [--json]
        [--on-failure CMD] [--on-drift CMD] [--on-done CMD]
                                       CMD — через оболочку для каждого устройства, которое не удалось,
                                       отличается от базы или удалось; ZR_UNIT, ZR_STATUS, ZR_MESSAGE
                                       в окружении, строка JSON устройства на входе
                                       facts: вход и что устройство говорит о себе (номер, версия, место, часы);
                                       backup [--git DIR] [--full]: всё из устройств в их историю (и в git);
                                       файлы, которые те же, что в прошлом снимке, берутся из него;
                                       diff: устройства против своих баз, значения и записи;
                                       write --replace-files yes|no|all --delete-files yes|no [--canary N]
                                       [--resume] [--force] [--changed]: свои базы в устройства со
                                       сверкой (--changed: только то, что отличается);
                                       firmware IMAGE [--version A.BB.CC]: прошивка, сверка версии;
                                       код 0, только если всё удалось со всеми устройствами
  fleet report INVENTORY (--html FILE | --pdf FILE) [--only LIST]
                                       отчёт: итог, отличия, часы, место, версия, возраст снимка
</source>
        <translation>  fleet add INVENTORY NAME --port P --base FILE.zrc [--serial N] [--tags T,...]
        [--password-env VAR | --password-file FILE | --password-keyring]
                                       put a unit into the inventory (or change its record)
  fleet list INVENTORY [--only LIST] [--json | --metrics FILE]
                                       the units: last backup, last contact, differences
                                       (--metrics: into a file for the node exporter, whole or not at all)
  fleet facts|backup|diff|write|firmware INVENTORY [--only LIST] [--jobs N] [--timeout S] [--window N] [--json]
        [--on-failure CMD] [--on-drift CMD] [--on-done CMD]
                                       CMD — through the shell for each unit that failed, differs
                                       from its base or succeeded; ZR_UNIT, ZR_STATUS, ZR_MESSAGE
                                       in its environment, the unit&apos;s JSON row on its input
                                       facts: log in and note what the unit says of itself (number, version, room, clock);
                                       backup [--git DIR] [--full]: everything of the units into their history (and git);
                                       files the same as in the last snapshot are taken from it;
                                       diff: the units against their bases, values and recordings;
                                       write --replace-files yes|no|all --delete-files yes|no [--canary N]
                                       [--resume] [--force] [--changed]: their bases into the units,
                                       verified (--changed: only what differs);
                                       firmware IMAGE [--version A.BB.CC]: firmware, its version checked;
                                       exit 0 only when everything worked with every unit
  fleet report INVENTORY (--html FILE | --pdf FILE) [--only LIST]
                                       report: result, differences, clock, room, version, backup age
</translation>
    </message>
    <message>
        <source>нужна команда: add, list, facts, backup, diff, write, firmware или report</source>
        <translation>a command is needed: add, list, facts, backup, diff, write, firmware or report</translation>
    </message>
    <message>
        <source>у fleet нет команды «%1»: есть add, list, facts, backup, diff, write, firmware и report</source>
        <translation>fleet has no command “%1”: there are add, list, facts, backup, diff, write, firmware and report</translation>
    </message>
</context>
<context>
    <name>zr::cli::DeviceSession</name>
    <message>
        <source>нужен %1</source>
        <translation>%1 is needed</translation>
    </message>
    <message>
        <source>переменная %1 не задана</source>
        <translation>the variable %1 is not set</translation>
    </message>
</context>
<context>
    <name>zr::cli::TerminalPrompter</name>
    <message>
        <source>zrtool: Неверный пароль
</source>
        <translation>zrtool: Wrong password
</translation>
    </message>
    <message>
        <source>zrtool: пароль устройства задаётся через --password X или --base FILE.zrc с базой, где он записан
</source>
        <translation>zrtool: the unit&apos;s password is given with --password X or --base FILE.zrc with a base that holds it
</translation>
    </message>
    <message>
        <source>Введите пароль: </source>
        <translation>Enter the password: </translation>
    </message>
    <message>
        <source>[y] да, [n] нет, [a] да для всех, [o] нет для всех, [c] отмена: </source>
        <translation>[y] yes, [n] no, [a] yes to all, [o] no to all, [c] cancel: </translation>
    </message>
</context>
<context>
    <name>zr::file_system</name>
    <message>
        <source>Не удалось записать файл: </source>
        <translation>Could not write the file: </translation>
    </message>
</context>
<context>
    <name>zr::session</name>
    <message>
        <source>%1: такое имя файла устройство не примет (переименуйте файл)</source>
        <translation>%1: the unit would not take such a file name (rename the file)</translation>
    </message>
    <message>
        <source>не удалось прочитать %1</source>
        <translation>could not read %1</translation>
    </message>
    <message>
        <source>номер</source>
        <translation>number</translation>
    </message>
    <message>
        <source>владелец</source>
        <translation>owner</translation>
    </message>
    <message>
        <source>пароль</source>
        <translation>password</translation>
    </message>
    <message>
        <source>приветствие</source>
        <translation>greeting</translation>
    </message>
    <message>
        <source>группа</source>
        <translation>group</translation>
    </message>
    <message>
        <source>номера</source>
        <translation>numbers</translation>
    </message>
    <message>
        <source>меню</source>
        <translation>menu</translation>
    </message>
    <message>
        <source>клавиша</source>
        <translation>key</translation>
    </message>
    <message>
        <source>действие</source>
        <translation>action</translation>
    </message>
    <message>
        <source>таймаут</source>
        <translation>timeout</translation>
    </message>
    <message>
        <source>факс</source>
        <translation>fax</translation>
    </message>
    <message>
        <source>нет памяти для разбора списка</source>
        <translation>no memory to read the list</translation>
    </message>
    <message>
        <source>список не читается как CSV: </source>
        <translation>the list does not read as CSV: </translation>
    </message>
    <message>
        <source>%1: нет такого номера: «%2»</source>
        <translation>%1: no such number: “%2”</translation>
    </message>
    <message>
        <source>%1: в папке %2 нет файла %3</source>
        <translation>%1: the folder %2 has no file %3</translation>
    </message>
    <message>
        <source>%1: нет такой клавиши: «%2» (есть 0–9, *, #, таймаут, факс)</source>
        <translation>%1: no such key: “%2” (there are 0–9, *, #, timeout, fax)</translation>
    </message>
    <message>
        <source>%1: «%2» — не действие этой клавиши</source>
        <translation>%1: “%2” is not an action of this key</translation>
    </message>
    <message>
        <source>список больше %1 МБ</source>
        <translation>the list is larger than %1 MB</translation>
    </message>
    <message>
        <source>список пуст: нет даже строки с названиями столбцов</source>
        <translation>the list is empty: not even a row naming the columns</translation>
    </message>
    <message>
        <source>строка 1: неизвестный столбец «%1»</source>
        <translation>row 1: unknown column “%1”</translation>
    </message>
    <message>
        <source>строка 1: нет столбца «%1»</source>
        <translation>row 1: no column “%1”</translation>
    </message>
    <message>
        <source>строка %1: </source>
        <translation>row %1: </translation>
    </message>
    <message>
        <source>%1 ячеек вместо %2</source>
        <translation>%1 cells instead of %2</translation>
    </message>
</context>
<context>
    <name>zr::session::OpenSession</name>
    <message>
        <source>база занята</source>
        <translation>the base is busy</translation>
    </message>
</context>
<context>
    <name>zr::sim</name>
    <message>
        <source>псевдотерминал: </source>
        <translation>pseudo-terminal: </translation>
    </message>
    <message>
        <source>на Windows нужен --port COMn: порт устройства, соединённый нуль-модемом с портом программы</source>
        <translation>on Windows --port COMn is needed: the unit&apos;s port, joined by a null modem to the program&apos;s port</translation>
    </message>
</context>
<context>
    <name>zr::ui</name>
    <message>
        <source>Понедельник</source>
        <translation>Monday</translation>
    </message>
    <message>
        <source>Вторник</source>
        <translation>Tuesday</translation>
    </message>
    <message>
        <source>Среда</source>
        <translation>Wednesday</translation>
    </message>
    <message>
        <source>Четверг</source>
        <translation>Thursday</translation>
    </message>
    <message>
        <source>Пятница</source>
        <translation>Friday</translation>
    </message>
    <message>
        <source>Суббота</source>
        <translation>Saturday</translation>
    </message>
    <message>
        <source>Воскресенье</source>
        <translation>Sunday</translation>
    </message>
    <message>
        <source>: параметр</source>
        <translation>: parameter</translation>
    </message>
    <message>
        <source>таймаут</source>
        <translation>timeout</translation>
    </message>
    <message>
        <source>ввод </source>
        <translation>digit </translation>
    </message>
    <message>
        <source>ввод *</source>
        <translation>digit *</translation>
    </message>
    <message>
        <source>ввод #</source>
        <translation>digit #</translation>
    </message>
    <message>
        <source>факс</source>
        <translation>fax</translation>
    </message>
    <message>
        <source>Время ожидания набора первой цифры, с</source>
        <translation>Time to wait for the first digit, s</translation>
    </message>
    <message>
        <source>Время ожидания набора остальных цифр, с</source>
        <translation>Time to wait for the other digits, s</translation>
    </message>
    <message>
        <source>Время ожидания ответа при переводе вызова, с</source>
        <translation>Time to wait for an answer on call transfer, s</translation>
    </message>
    <message>
        <source>Файл конфигурации ZR (*.zrc)</source>
        <translation>ZR configuration file (*.zrc)</translation>
    </message>
    <message>
        <source>Симулятор</source>
        <translation>Simulator</translation>
    </message>
    <message>
        <source>TCP: байты как есть (tcp://)</source>
        <translation>TCP: bytes as they are (tcp://)</translation>
    </message>
    <message>
        <source>RFC 2217: telnet с управлением портом (rfc2217://)</source>
        <translation>RFC 2217: telnet with port control (rfc2217://)</translation>
    </message>
    <message>
        <source>TLS: байты в шифрованном канале (tls://)</source>
        <translation>TLS: bytes in an encrypted channel (tls://)</translation>
    </message>
    <message>
        <source>тишина</source>
        <translation>silence</translation>
    </message>
    <message>
        <source>Абонент молчит, пока не истечёт время ожидания (T)</source>
        <translation>The caller stays silent until the wait runs out (T)</translation>
    </message>
    <message>
        <source>Сигнал факса (F)</source>
        <translation>A fax tone (F)</translation>
    </message>
    <message>
        <source>занято</source>
        <translation>busy</translation>
    </message>
    <message>
        <source>Номер, на который переведён звонок, занят (B)</source>
        <translation>The number the call went to is busy (B)</translation>
    </message>
    <message>
        <source>нет ответа</source>
        <translation>no answer</translation>
    </message>
    <message>
        <source>Номер, на который переведён звонок, не отвечает (N)</source>
        <translation>The number the call went to does not answer (N)</translation>
    </message>
    <message>
        <source>отбой</source>
        <translation>hang-up</translation>
    </message>
    <message>
        <source>Абонент кладёт трубку (H)</source>
        <translation>The caller hangs up (H)</translation>
    </message>
    <message>
        <source>Почтовые ящики...</source>
        <translation>Mailboxes...</translation>
    </message>
    <message>
        <source>Номер, владелец, пароль и приветствие каждого ящика</source>
        <translation>Each mailbox&apos;s number, owner, password and greeting</translation>
    </message>
    <message>
        <source>Группы номеров...</source>
        <translation>Number groups...</translation>
    </message>
    <message>
        <source>Группы разрешённых номеров</source>
        <translation>Groups of permitted numbers</translation>
    </message>
    <message>
        <source>Клавиши меню...</source>
        <translation>Menu keys...</translation>
    </message>
    <message>
        <source>Действия клавиш каждого меню, словами</source>
        <translation>Each menu&apos;s keys and their actions, in words</translation>
    </message>
</context>
<context>
    <name>zr::ui::CallWindow</name>
    <message>
        <source>Пробный звонок</source>
        <translation>Test call</translation>
    </message>
    <message>
        <source>Порт:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>Порт, на который приходит звонок</source>
        <translation>The port the call comes in on</translation>
    </message>
    <message>
        <source>Дата и время:</source>
        <translation>Date and time:</translation>
    </message>
    <message>
        <source>Когда звонят: от этого зависят профиль, праздник и стартовое меню</source>
        <translation>When the call comes: it decides the profile, the holiday and the start menu</translation>
    </message>
    <message>
        <source>Нажатия:</source>
        <translation>Keys:</translation>
    </message>
    <message>
        <source>События звонка через запятую: цифры, *, #, T тишина, F факс, B занято, N нет ответа, H отбой</source>
        <translation>The call&apos;s events, separated by commas: digits, *, #, T silence, F fax, B busy, N no answer, H hang-up</translation>
    </message>
    <message>
        <source>Стереть</source>
        <translation>Erase</translation>
    </message>
    <message>
        <source>Убрать последнее нажатие</source>
        <translation>Take the last key back</translation>
    </message>
    <message>
        <source>Сначала</source>
        <translation>Start over</translation>
    </message>
    <message>
        <source>Новый звонок: без нажатий</source>
        <translation>A new call: no keys yet</translation>
    </message>
    <message>
        <source>На схеме</source>
        <translation>On the flow</translation>
    </message>
    <message>
        <source>Показать путь звонка на схеме вызовов</source>
        <translation>Show the call&apos;s path on the call flow</translation>
    </message>
    <message>
        <source>Шаг</source>
        <translation>Step</translation>
    </message>
    <message>
        <source>Почему</source>
        <translation>Why</translation>
    </message>
    <message>
        <source>Шаги звонка</source>
        <translation>Steps of the call</translation>
    </message>
    <message>
        <source>Двойной щелчок открывает таблицу на поле, которое решило шаг</source>
        <translation>A double click opens the table at the field that decided the step</translation>
    </message>
    <message>
        <source>Конец звонка</source>
        <translation>End of the call</translation>
    </message>
    <message>
        <source>Проверки: звонки, сохранённые с базой</source>
        <translation>Checks: calls kept with the base</translation>
    </message>
    <message>
        <source>Имя</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Порт</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Время</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Нажатия</source>
        <translation>Keys</translation>
    </message>
    <message>
        <source>Ожидается</source>
        <translation>Expected</translation>
    </message>
    <message>
        <source>Результат</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Проверки</source>
        <translation>Checks</translation>
    </message>
    <message>
        <source>Сохранить как проверку...</source>
        <translation>Keep as a check...</translation>
    </message>
    <message>
        <source>Сохранить этот звонок с его концом: перед записью в устройство он проверяется</source>
        <translation>Keep this call with its end: it is checked before each write to the unit</translation>
    </message>
    <message>
        <source>Удалить проверку</source>
        <translation>Remove the check</translation>
    </message>
    <message>
        <source>Проверить все</source>
        <translation>Run all checks</translation>
    </message>
    <message>
        <source>порт %1</source>
        <translation>port %1</translation>
    </message>
    <message>
        <source>Конец: </source>
        <translation>End: </translation>
    </message>
    <message>
        <source>верно</source>
        <translation>passed</translation>
    </message>
    <message>
        <source>НЕВЕРНО: </source>
        <translation>FAILED: </translation>
    </message>
    <message>
        <source>Ни одна проверка не доходит до:</source>
        <translation>No check reaches:</translation>
    </message>
</context>
<context>
    <name>zr::ui::CheckWindow</name>
    <message>
        <source>Проверка базы</source>
        <translation>Base check</translation>
    </message>
    <message>
        <source>Таблица</source>
        <translation>Table</translation>
    </message>
    <message>
        <source>Поле</source>
        <translation>Field</translation>
    </message>
    <message>
        <source>Что не так и что сделать</source>
        <translation>What is wrong and what to do</translation>
    </message>
    <message>
        <source>Найдено проверкой</source>
        <translation>Found by the check</translation>
    </message>
    <message>
        <source>Проверить снова</source>
        <translation>Check again</translation>
    </message>
    <message>
        <source>Проверить базу ещё раз после исправлений</source>
        <translation>Check the base again after corrections</translation>
    </message>
    <message>
        <source>Проверка ничего не нашла</source>
        <translation>The check found nothing</translation>
    </message>
    <message>
        <source>ошибка</source>
        <translation>error</translation>
    </message>
    <message>
        <source>ошибки</source>
        <translation>errors</translation>
    </message>
    <message>
        <source>ошибок</source>
        <translation>errors</translation>
    </message>
    <message>
        <source>предупреждение</source>
        <translation>warning</translation>
    </message>
    <message>
        <source>предупреждения</source>
        <translation>warnings</translation>
    </message>
    <message>
        <source>предупреждений</source>
        <translation>warnings</translation>
    </message>
    <message>
        <source>замечание</source>
        <translation>note</translation>
    </message>
    <message>
        <source>замечания</source>
        <translation>notes</translation>
    </message>
    <message>
        <source>замечаний</source>
        <translation>notes</translation>
    </message>
</context>
<context>
    <name>zr::ui::CompareWindow</name>
    <message>
        <source>Сравнение</source>
        <translation>Comparison</translation>
    </message>
    <message>
        <source>Таблица</source>
        <translation>Table</translation>
    </message>
    <message>
        <source>Поле</source>
        <translation>Field</translation>
    </message>
    <message>
        <source>В базе</source>
        <translation>In the base</translation>
    </message>
    <message>
        <source>В файле</source>
        <translation>In the file</translation>
    </message>
    <message>
        <source>Различия</source>
        <translation>Differences</translation>
    </message>
    <message>
        <source>Принять</source>
        <translation>Accept</translation>
    </message>
    <message>
        <source>Взять значения другой стороны для выбранных строк (файлы сообщений не переносятся)</source>
        <translation>Take the other side&apos;s values for the selected rows (message files are not carried over)</translation>
    </message>
    <message>
        <source>Различий нет</source>
        <translation>No differences</translation>
    </message>
    <message>
        <source>Различий: %1</source>
        <translation>Differences: %1</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>zr::ui::CopyFrom</name>
    <message>
        <source>Копировать из:</source>
        <translation>Copy from:</translation>
    </message>
    <message>
        <source>Скопировать все значения из другой таблицы</source>
        <translation>Copy all values from another table</translation>
    </message>
    <message>
        <source>Копировать данные из </source>
        <translation>Copy data from </translation>
    </message>
    <message>
        <source> в </source>
        <translation> to </translation>
    </message>
</context>
<context>
    <name>zr::ui::FileController</name>
    <message>
        <source>&amp;Создать...</source>
        <translation>&amp;New...</translation>
    </message>
    <message>
        <source>Создать базу настроек</source>
        <translation>Create a configuration base</translation>
    </message>
    <message>
        <source>&amp;Открыть...</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <source>Открыть базу настроек</source>
        <translation>Open a configuration base</translation>
    </message>
    <message>
        <source>Сохра&amp;нить</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Сохранить базу настроек</source>
        <translation>Save the configuration base</translation>
    </message>
    <message>
        <source>Сохранить &amp;как ...</source>
        <translation>Save &amp;as ...</translation>
    </message>
    <message>
        <source>Сохранить под другим именем</source>
        <translation>Save under another name</translation>
    </message>
    <message>
        <source>&amp;Выход</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Выход из программы</source>
        <translation>Quit the program</translation>
    </message>
    <message>
        <source>Отчёт...</source>
        <translation>Report...</translation>
    </message>
    <message>
        <source>Сохранить настройки как документ для заказчика: PDF или HTML</source>
        <translation>Save the settings as a document for the customer: PDF or HTML</translation>
    </message>
    <message>
        <source>Сравнить с файлом...</source>
        <translation>Compare with a file...</translation>
    </message>
    <message>
        <source>Показать, чем база отличается от другого файла</source>
        <translation>Show how the base differs from another file</translation>
    </message>
    <message>
        <source>&amp;Файл</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Последние файлы</source>
        <translation>&amp;Recent files</translation>
    </message>
    <message>
        <source>База настроек не сохранена. Сохранить?</source>
        <translation>The configuration base is not saved. Save it?</translation>
    </message>
    <message>
        <source>Сравнение с </source>
        <translation>Comparison with </translation>
    </message>
    <message>
        <source>В файле</source>
        <translation>In the file</translation>
    </message>
    <message>
        <source>Файл </source>
        <translation>The file </translation>
    </message>
    <message>
        <source> сделан для другого типа устройства: сравнивать нечего.</source>
        <translation> was made for another unit type: there is nothing to compare.</translation>
    </message>
    <message>
        <source>(пусто)</source>
        <translation>(empty)</translation>
    </message>
    <message>
        <source>-отчёт</source>
        <translation>-report</translation>
    </message>
    <message>
        <source>Отчёт сохранён: </source>
        <translation>Report saved: </translation>
    </message>
    <message>
        <source>Файл %1 изменён другой программой после того, как был открыт или сохранён здесь. Сохранить поверх его изменений?</source>
        <translation>The file %1 was changed by another program after it was opened or saved here. Save over its changes?</translation>
    </message>
    <message>
        <source>Сравнение со снимком </source>
        <translation>Comparison with snapshot </translation>
    </message>
    <message>
        <source>В снимке</source>
        <translation>In the snapshot</translation>
    </message>
</context>
<context>
    <name>zr::ui::FindWindow</name>
    <message>
        <source>Найти</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>Найти:</source>
        <translation>Find:</translation>
    </message>
    <message>
        <source>Текст в названиях таблиц, описаниях и значениях полей</source>
        <translation>Text in table names, descriptions and field values</translation>
    </message>
    <message>
        <source>Таблица</source>
        <translation>Table</translation>
    </message>
    <message>
        <source>Поле</source>
        <translation>Field</translation>
    </message>
    <message>
        <source>Значение</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Найдено</source>
        <translation>Found</translation>
    </message>
    <message>
        <source>Показаны первые %1</source>
        <translation>The first %1 are shown</translation>
    </message>
    <message>
        <source>Найдено: %1</source>
        <translation>Found: %1</translation>
    </message>
</context>
<context>
    <name>zr::ui::FleetWindow</name>
    <message>
        <source>Устройства</source>
        <translation>Units</translation>
    </message>
    <message>
        <source>Перечень не открыт: откройте его кнопкой «Перечень...»</source>
        <translation>No inventory open: open one with “Inventory...”</translation>
    </message>
    <message>
        <source>Перечень устройств</source>
        <translation>Unit inventory</translation>
    </message>
    <message>
        <source>Перечень...</source>
        <translation>Inventory...</translation>
    </message>
    <message>
        <source>Открыть перечень устройств (zrtool fleet add вносит в него устройства)</source>
        <translation>Open an inventory of units (zrtool fleet add puts units into it)</translation>
    </message>
    <message>
        <source>Устройство</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Порт</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Последняя связь</source>
        <translation>Last contact</translation>
    </message>
    <message>
        <source>Последний снимок</source>
        <translation>Last backup</translation>
    </message>
    <message>
        <source>Отличия от базы</source>
        <translation>Differences from the base</translation>
    </message>
    <message>
        <source>Версия ПО</source>
        <translation>Software version</translation>
    </message>
    <message>
        <source>Свободно</source>
        <translation>Free</translation>
    </message>
    <message>
        <source>Часы</source>
        <translation>Clock</translation>
    </message>
    <message>
        <source>Ход</source>
        <translation>Progress</translation>
    </message>
    <message>
        <source>Выберите строки: действия выполняются для выбранных устройств</source>
        <translation>Choose rows: the actions work on the chosen units</translation>
    </message>
    <message>
        <source>Одновременно:</source>
        <translation>At once:</translation>
    </message>
    <message>
        <source>Сколько устройств обслуживать одновременно, каждое по своей линии</source>
        <translation>How many units to serve at once, each on its own line</translation>
    </message>
    <message>
        <source>Снимок</source>
        <translation>Backup</translation>
    </message>
    <message>
        <source>Прочитать из выбранных устройств всё, со сверкой, в их историю</source>
        <translation>Read everything from the chosen units, verified, into their history</translation>
    </message>
    <message>
        <source>Сравнить с базой</source>
        <translation>Compare with base</translation>
    </message>
    <message>
        <source>Прочитать выбранные устройства и сравнить с их базами: значения и записи</source>
        <translation>Read the chosen units and compare them with their bases: values and recordings</translation>
    </message>
    <message>
        <source>Записать базу</source>
        <translation>Write base</translation>
    </message>
    <message>
        <source>Записать в выбранные устройства их базы со сверкой</source>
        <translation>Write their bases into the chosen units, verified</translation>
    </message>
    <message>
        <source>Стоп</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Остановить все устройства; не начатые не начнутся</source>
        <translation>Stop every unit; those not started will not start</translation>
    </message>
    <message>
        <source>История устройства...</source>
        <translation>Unit history...</translation>
    </message>
    <message>
        <source>Снимки выбранного устройства</source>
        <translation>Backups of the chosen unit</translation>
    </message>
    <message>
        <source>Выбранное устройство</source>
        <translation>Chosen unit</translation>
    </message>
    <message>
        <source>Чем кончилась последняя связь с выбранным устройством и чем оно отличалось от своей базы</source>
        <translation>How the last contact with the chosen unit ended and how it differed from its base</translation>
    </message>
    <message>
        <source>Итог</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Ход: %1</source>
        <translation>Progress: %1</translation>
    </message>
    <message>
        <source>Записать в устройства (%1) их базы? Файлы сообщений в них будут заменены, а лишние удалены.</source>
        <translation>Write their bases into the units (%1)? Their message files will be replaced and the extra ones deleted.</translation>
    </message>
    <message>
        <source>Записать всё равно?</source>
        <translation>Write anyway?</translation>
    </message>
    <message>
        <source>ждёт</source>
        <translation>waiting</translation>
    </message>
    <message>
        <source>Выполняется: устройств %1</source>
        <translation>Running: %1 units</translation>
    </message>
    <message>
        <source>Готово: %1, не удалось: %2</source>
        <translation>Done: %1, failed: %2</translation>
    </message>
    <message>
        <source>, не начато: %1</source>
        <translation>, not started: %1</translation>
    </message>
</context>
<context>
    <name>zr::ui::FlowWindow</name>
    <message>
        <source>Схема вызовов</source>
        <translation>Call flow</translation>
    </message>
    <message>
        <source>Порт:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>все порты</source>
        <translation>all ports</translation>
    </message>
    <message>
        <source>Схема звонков, приходящих на этот порт, или на все</source>
        <translation>The flow of the calls arriving at this port, or at all</translation>
    </message>
    <message>
        <source>Крупнее</source>
        <translation>Larger</translation>
    </message>
    <message>
        <source>Мельче</source>
        <translation>Smaller</translation>
    </message>
    <message>
        <source>По размеру окна</source>
        <translation>Fit to window</translation>
    </message>
    <message>
        <source>Сохранить...</source>
        <translation>Save...</translation>
    </message>
    <message>
        <source>Сохранить схему в файл SVG, PNG или PDF</source>
        <translation>Save the diagram as an SVG, PNG or PDF file</translation>
    </message>
    <message>
        <source>порт %1</source>
        <translation>port %1</translation>
    </message>
    <message>
        <source>Меню: %1, переходов: %2. Щелчок по узлу открывает его таблицу.</source>
        <translation>Menus: %1, transitions: %2. A click on a node opens its table.</translation>
    </message>
    <message>
        <source>Схему можно сохранить в файл .svg, .png или .pdf: </source>
        <translation>The diagram can be saved as a .svg, .png or .pdf file: </translation>
    </message>
</context>
<context>
    <name>zr::ui::GuiPrompter</name>
    <message>
        <source>Ошибка</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Неверный пароль</source>
        <translation>Wrong password</translation>
    </message>
    <message>
        <source>Введите пароль:</source>
        <translation>Enter the password:</translation>
    </message>
</context>
<context>
    <name>zr::ui::HelpController</name>
    <message>
        <source>Руководство пользователя</source>
        <translation>User guide</translation>
    </message>
    <message>
        <source>Открыть руководство пользователя</source>
        <translation>Open the user guide</translation>
    </message>
    <message>
        <source>Клавиши...</source>
        <translation>Keys...</translation>
    </message>
    <message>
        <source>Показать клавиши команд</source>
        <translation>Show the commands&apos; keys</translation>
    </message>
    <message>
        <source>О программе...</source>
        <translation>About...</translation>
    </message>
    <message>
        <source>Спр&amp;авка</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>Руководство пользователя не найдено: программа установлена без него.</source>
        <translation>The user guide was not found: the program was installed without it.</translation>
    </message>
    <message>
        <source>Клавиши</source>
        <translation>Keys</translation>
    </message>
    <message>
        <source>Команда</source>
        <translation>Command</translation>
    </message>
    <message>
        <source>Отметить таблицу в дереве или снять отметку</source>
        <translation>Tick a table in the tree or untick it</translation>
    </message>
    <message>
        <source>Пробел</source>
        <translation>Space</translation>
    </message>
    <message>
        <source>Раскрыть или свернуть узел дерева</source>
        <translation>Expand or collapse a node of the tree</translation>
    </message>
    <message>
        <source>← или →</source>
        <translation>← or →</translation>
    </message>
    <message>
        <source>Меню таблицы в дереве</source>
        <translation>A table&apos;s menu in the tree</translation>
    </message>
    <message>
        <source>правая кнопка мыши или клавиша меню</source>
        <translation>right mouse button or the menu key</translation>
    </message>
</context>
<context>
    <name>zr::ui::HistoryWindow</name>
    <message>
        <source>История устройства</source>
        <translation>Unit history</translation>
    </message>
    <message>
        <source>Серийный номер устройства</source>
        <translation>Unit serial number</translation>
    </message>
    <message>
        <source>Устройство, снимки которого показаны</source>
        <translation>The unit whose snapshots are shown</translation>
    </message>
    <message>
        <source>Время</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Операция</source>
        <translation>Operation</translation>
    </message>
    <message>
        <source>Таблиц</source>
        <translation>Tables</translation>
    </message>
    <message>
        <source>Файлов сообщений</source>
        <translation>Message files</translation>
    </message>
    <message>
        <source>Снимки</source>
        <translation>Snapshots</translation>
    </message>
    <message>
        <source>Открыть</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Сравнить</source>
        <translation>Compare</translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Открыть снимок как новую базу с его сообщениями</source>
        <translation>Open the snapshot as a new base with its messages</translation>
    </message>
    <message>
        <source>Показать, чем открытая база отличается от снимка</source>
        <translation>Show how the open base differs from the snapshot</translation>
    </message>
    <message>
        <source>Удалить снимок из истории</source>
        <translation>Delete the snapshot from the history</translation>
    </message>
    <message>
        <source>Удалить снимок </source>
        <translation>Delete the snapshot </translation>
    </message>
</context>
<context>
    <name>zr::ui::LinkController</name>
    <message>
        <source>Подключиться</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>Подключиться к устройству</source>
        <translation>Connect to the unit</translation>
    </message>
    <message>
        <source>Отключиться</source>
        <translation>Disconnect</translation>
    </message>
    <message>
        <source>Отключиться от устройства</source>
        <translation>Disconnect from the unit</translation>
    </message>
    <message>
        <source>Чтение...</source>
        <translation>Read...</translation>
    </message>
    <message>
        <source>Чтение настроек из устройства</source>
        <translation>Read the settings from the unit</translation>
    </message>
    <message>
        <source>Запись...</source>
        <translation>Write...</translation>
    </message>
    <message>
        <source>Запись настроек в устройство</source>
        <translation>Write the settings to the unit</translation>
    </message>
    <message>
        <source>Сравнить с устройством...</source>
        <translation>Compare with the unit...</translation>
    </message>
    <message>
        <source>Прочитать отмеченные таблицы и показать, чем база отличается от устройства</source>
        <translation>Read the ticked tables and show how the base differs from the unit</translation>
    </message>
    <message>
        <source>Тип устройства...</source>
        <translation>Unit type...</translation>
    </message>
    <message>
        <source>Выбрать тип устройства</source>
        <translation>Choose the unit type</translation>
    </message>
    <message>
        <source>COM порт...</source>
        <translation>COM port...</translation>
    </message>
    <message>
        <source>Выбрать COM порт</source>
        <translation>Choose the COM port</translation>
    </message>
    <message>
        <source>, отклик %1 мс</source>
        <translation>, round trip %1 ms</translation>
    </message>
    <message>
        <source>Устройство сообщает неизвестный тип (код </source>
        <translation>The unit reports an unknown type (code </translation>
    </message>
    <message>
        <source>), выбран тип </source>
        <translation>), the chosen type is </translation>
    </message>
    <message>
        <source>. Чтение и запись могут работать неверно.</source>
        <translation>. Reading and writing may not work correctly.</translation>
    </message>
    <message>
        <source>Подключено устройство типа </source>
        <translation>The unit connected is of type </translation>
    </message>
    <message>
        <source>, а выбран тип </source>
        <translation>, but the chosen type is </translation>
    </message>
    <message>
        <source>. Переключить тип устройства?</source>
        <translation>. Switch the unit type?</translation>
    </message>
    <message>
        <source>Выберите объекты для чтения в панели слева.</source>
        <translation>Choose the objects to read in the panel on the left.</translation>
    </message>
    <message>
        <source>Выберите объекты для записи в панели слева.</source>
        <translation>Choose the objects to write in the panel on the left.</translation>
    </message>
    <message>
        <source>История устройства не сохранена: </source>
        <translation>The unit&apos;s history was not saved: </translation>
    </message>
    <message>
        <source>Подключение к %1 прервано. Подключиться снова?</source>
        <translation>The connection to %1 was lost. Connect again?</translation>
    </message>
    <message>
        <source>В базе %1. Записать всё равно?</source>
        <translation>The base has %1. Write anyway?</translation>
    </message>
    <message>
        <source>Выберите объекты для сравнения в панели слева.</source>
        <translation>Choose the objects to compare in the panel on the left.</translation>
    </message>
    <message>
        <source>Сравнение с устройством</source>
        <translation>Comparison with the unit</translation>
    </message>
    <message>
        <source>Сравнить</source>
        <translation>Compare</translation>
    </message>
    <message>
        <source>В устройстве</source>
        <translation>On the unit</translation>
    </message>
    <message>
        <source>Не прочитано таблиц: %1, они не сравнивались</source>
        <translation>Tables not read: %1, they were not compared</translation>
    </message>
</context>
<context>
    <name>zr::ui::LinkWorker</name>
    <message>
        <source>Ошибка в операции с устройством: </source>
        <translation>An error in the operation with the unit: </translation>
    </message>
    <message>
        <source>Ошибка в операции с устройством</source>
        <translation>An error in the operation with the unit</translation>
    </message>
</context>
<context>
    <name>zr::ui::ListController</name>
    <message>
        <source>&amp;Экспорт</source>
        <translation>&amp;Export</translation>
    </message>
    <message>
        <source>&amp;Импорт</source>
        <translation>&amp;Import</translation>
    </message>
    <message>
        <source>Выгрузить и пароли ящиков?</source>
        <translation>Export the mailboxes&apos; passwords too?</translation>
    </message>
    <message>
        <source>Список сохранён: </source>
        <translation>List saved: </translation>
    </message>
    <message>
        <source>Нет файла </source>
        <translation>No file </translation>
    </message>
    <message>
        <source>Список не внесён: ничего не изменено.</source>
        <translation>The list was not taken: nothing changed.</translation>
    </message>
    <message>
        <source>Внесено строк: %1</source>
        <translation>Rows taken: %1</translation>
    </message>
</context>
<context>
    <name>zr::ui::MainWindow</name>
    <message>
        <source>База настроек будет преобразована. Часть информации может быть утеряна. Продолжить?</source>
        <translation>The configuration base will be converted. Some information may be lost. Continue?</translation>
    </message>
    <message>
        <source>Отменить последнее изменение</source>
        <translation>Undo the last change</translation>
    </message>
    <message>
        <source>Повторить отмененное изменение</source>
        <translation>Redo the undone change</translation>
    </message>
    <message>
        <source>Найти...</source>
        <translation>Find...</translation>
    </message>
    <message>
        <source>Найти текст в базе настроек</source>
        <translation>Find text in the configuration base</translation>
    </message>
    <message>
        <source>Проверка базы</source>
        <translation>Base check</translation>
    </message>
    <message>
        <source>Найти то, что помешает звонкам: сообщения без файлов, пустые номера, недостижимые меню</source>
        <translation>Find what will get in the way of calls: messages without files, empty numbers, unreachable menus</translation>
    </message>
    <message>
        <source>История устройства...</source>
        <translation>Unit history...</translation>
    </message>
    <message>
        <source>Снимки устройства после каждого чтения и записи: открыть, сравнить, удалить</source>
        <translation>Snapshots of the unit after every read and write: open, compare, delete</translation>
    </message>
    <message>
        <source>Схема вызовов</source>
        <translation>Call flow</translation>
    </message>
    <message>
        <source>Показать путь звонка от портов через расписания и профили к меню</source>
        <translation>Show the way of a call from the ports through timetables and profiles to menus</translation>
    </message>
    <message>
        <source>Отменить: </source>
        <translation>Undo: </translation>
    </message>
    <message>
        <source>Повторить: </source>
        <translation>Redo: </translation>
    </message>
    <message>
        <source>&amp;Правка</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;Связь</source>
        <translation>&amp;Link</translation>
    </message>
    <message>
        <source>&amp;Настройки</source>
        <translation>&amp;Settings</translation>
    </message>
    <message>
        <source>&amp;Инструменты</source>
        <translation>&amp;Tools</translation>
    </message>
    <message>
        <source>Панель</source>
        <translation>Panel</translation>
    </message>
    <message>
        <source>Тип устройства:</source>
        <translation>Unit type:</translation>
    </message>
    <message>
        <source>Версия ПО</source>
        <translation>Software version</translation>
    </message>
    <message>
        <source>Объем своб. места в памяти:</source>
        <translation>Free memory:</translation>
    </message>
    <message>
        <source>Память для сообщений</source>
        <translation>Room for messages</translation>
    </message>
    <message>
        <source>Минуты записи: занято сообщениями и всего в устройстве</source>
        <translation>Minutes of recording: used by messages and the unit&apos;s total</translation>
    </message>
    <message>
        <source>Устройство не подключено</source>
        <translation>Unit not connected</translation>
    </message>
    <message>
        <source>группы разрешенных номеров</source>
        <translation>groups of permitted numbers</translation>
    </message>
    <message>
        <source> мин.</source>
        <translation> min.</translation>
    </message>
    <message>
        <source>занято %1 мин., свободно %2 мин.</source>
        <translation>used %1 min., free %2 min.</translation>
    </message>
    <message>
        <source>Отменить</source>
        <comment>undo</comment>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Повторить</source>
        <comment>redo</comment>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Язык интерфейса</source>
        <translation>Interface language</translation>
    </message>
    <message>
        <source>Язык интерфейса сменится при следующем запуске программы.</source>
        <translation>The interface language changes the next time the program starts.</translation>
    </message>
    <message>
        <source>Как в системе</source>
        <translation>As in the system</translation>
    </message>
    <message>
        <source>Русский</source>
        <translation>Russian</translation>
    </message>
    <message>
        <source>Отметить</source>
        <translation>Tick</translation>
    </message>
    <message>
        <source>Снять отметку</source>
        <translation>Untick</translation>
    </message>
    <message>
        <source>Прочитать из устройства</source>
        <translation>Read from the unit</translation>
    </message>
    <message>
        <source>Записать в устройство</source>
        <translation>Write to the unit</translation>
    </message>
    <message>
        <source>Сравнить с устройством</source>
        <translation>Compare with the unit</translation>
    </message>
    <message>
        <source>Копировать из...</source>
        <translation>Copy from...</translation>
    </message>
    <message>
        <source>Пробный звонок...</source>
        <translation>Test call...</translation>
    </message>
    <message>
        <source>Позвонить в базу: порт, дата и время, нажатия — и что сделает устройство</source>
        <translation>Ring the base: port, date and time, keys, and what the unit will do</translation>
    </message>
    <message>
        <source>Сохранить как проверку</source>
        <translation>Keep as a check</translation>
    </message>
    <message>
        <source>Имя проверки (звонок должен кончаться так: %1):</source>
        <translation>Name of the check (the call must end so: %1):</translation>
    </message>
    <message>
        <source>Устройства...</source>
        <translation>Units...</translation>
    </message>
    <message>
        <source>Все устройства из перечня: снимки, сравнение с их базами, запись</source>
        <translation>Every unit of an inventory: backups, comparison with their bases, writing</translation>
    </message>
</context>
<context>
    <name>zr::ui::QtMainDialogs</name>
    <message>
        <source>Сохранить конфигурацию</source>
        <translation>Save the configuration</translation>
    </message>
    <message>
        <source>Открыть конфигурацию</source>
        <translation>Open a configuration</translation>
    </message>
    <message>
        <source>;;Все файлы (*)</source>
        <translation>;;All files (*)</translation>
    </message>
    <message>
        <source>Открыть файл прошивки</source>
        <translation>Open a firmware file</translation>
    </message>
    <message>
        <source>Открыть</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Звуковые файлы (</source>
        <translation>Sound files (</translation>
    </message>
    <message>
        <source>);;Файлы сообщений (*.wav)</source>
        <translation>);;Message files (*.wav)</translation>
    </message>
    <message>
        <source>Сохранить схему</source>
        <translation>Save the diagram</translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Отчёт</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>Перечень устройств</source>
        <translation>Unit inventory</translation>
    </message>
    <message>
        <source>Перечни устройств (*.ini);;Все файлы (*)</source>
        <translation>Unit inventories (*.ini);;All files (*)</translation>
    </message>
    <message>
        <source>Список</source>
        <translation>List</translation>
    </message>
    <message>
        <source>Списки CSV (*.csv)</source>
        <translation>CSV lists (*.csv)</translation>
    </message>
    <message>
        <source>Списки CSV (*.csv *.txt);;Все файлы (*)</source>
        <translation>CSV lists (*.csv *.txt);;All files (*)</translation>
    </message>
</context>
<context>
    <name>zr::ui::ServiceController</name>
    <message>
        <source>Время и дата...</source>
        <translation>Time and date...</translation>
    </message>
    <message>
        <source>Установка времени и даты</source>
        <translation>Set the time and date</translation>
    </message>
    <message>
        <source>Диагностика</source>
        <translation>Diagnostics</translation>
    </message>
    <message>
        <source>Диагностика обработки звонков</source>
        <translation>Call handling diagnostics</translation>
    </message>
    <message>
        <source>Сброс настроек</source>
        <translation>Settings reset</translation>
    </message>
    <message>
        <source>Обновление прошивки</source>
        <translation>Firmware update</translation>
    </message>
    <message>
        <source>Обновление прошивки устройства</source>
        <translation>Unit firmware update</translation>
    </message>
    <message>
        <source>Часы устройства не прочитаны.</source>
        <translation>The unit&apos;s clock was not read.</translation>
    </message>
    <message>
        <source>Часы устройства прочитаны.</source>
        <translation>The unit&apos;s clock was read.</translation>
    </message>
    <message>
        <source>Часы устройства установлены.</source>
        <translation>The unit&apos;s clock was set.</translation>
    </message>
    <message>
        <source>Часы устройства не установлены.</source>
        <translation>The unit&apos;s clock was not set.</translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Предупреждение</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Полный сброс настроек</source>
        <translation>Full settings reset</translation>
    </message>
</context>
<context>
    <name>zr::ui::SoundFileBox</name>
    <message>
        <source>Имя файла: </source>
        <translation>File name: </translation>
    </message>
    <message>
        <source>Обзор  ...</source>
        <translation>Browse ...</translation>
    </message>
    <message>
        <source>Озвучить текст...</source>
        <translation>Speak a text...</translation>
    </message>
    <message>
        <source>выровнять громкость</source>
        <translation>even out the loudness</translation>
    </message>
    <message>
        <source>Выбрать звуковой файл: WAV, MP3, Ogg, Opus, FLAC</source>
        <translation>Choose a sound file: WAV, MP3, Ogg, Opus, FLAC</translation>
    </message>
    <message>
        <source>Синтезировать речь из текста (временное сообщение до студийной записи)</source>
        <translation>Make speech from a text (a stand-in message until the studio recording)</translation>
    </message>
    <message>
        <source>При выборе файла: пик -1 дБ, тишина в начале и в конце срезается</source>
        <translation>When a file is chosen: peak -1 dB, silence cut at the start and the end</translation>
    </message>
    <message>
        <source>Не использовать файл (файл остается в папке)</source>
        <translation>Do not use the file (the file stays in the folder)</translation>
    </message>
    <message>
        <source>Озвучить текст</source>
        <translation>Speak a text</translation>
    </message>
    <message>
        <source>Текст сообщения</source>
        <translation>Message text</translation>
    </message>
    <message>
        <source>Файл уже есть. Заменить?</source>
        <translation>The file is already there. Replace it?</translation>
    </message>
</context>
<context>
    <name>zr::ui::SoundPlayer</name>
    <message>
        <source>Воспроизвести</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>Пауза</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Остановить</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Прослушать как на устройстве</source>
        <translation>Listen as on the unit</translation>
    </message>
    <message>
        <source>Воспроизвести после преобразования для устройства (8 кГц, IMA ADPCM) и обратно</source>
        <translation>Play after converting for the unit (8 kHz, IMA ADPCM) and back</translation>
    </message>
    <message>
        <source>Позиция</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Ошибка </source>
        <translation>Error </translation>
    </message>
    <message>
        <source>моно</source>
        <translation>mono</translation>
    </message>
    <message>
        <source>стерео</source>
        <translation>stereo</translation>
    </message>
    <message>
        <source>%1, %2 Гц, %3; на устройстве %4 (%5 КБ)</source>
        <translation>%1, %2 Hz, %3; on the unit %4 (%5 KB)</translation>
    </message>
    <message>
        <source>Нет устройства для воспроизведения звука.</source>
        <translation>No device to play sound.</translation>
    </message>
    <message>
        <source>Звук не воспроизводится: устройство вывода не принимает его.</source>
        <translation>The sound does not play: the output device does not take it.</translation>
    </message>
</context>
<context>
    <name>zr::ui::Ted_clock</name>
    <message>
        <source>Текущая дата </source>
        <translation>Current date </translation>
    </message>
    <message>
        <source>Текущее время </source>
        <translation>Current time </translation>
    </message>
    <message>
        <source>Прочитать из устройства</source>
        <translation>Read from the unit</translation>
    </message>
    <message>
        <source>Записать в устройство</source>
        <translation>Write to the unit</translation>
    </message>
    <message>
        <source>Прочитать часы устройства в эту таблицу</source>
        <translation>Read the unit&apos;s clock into this table</translation>
    </message>
    <message>
        <source>Установить часы устройства по этой таблице</source>
        <translation>Set the unit&apos;s clock from this table</translation>
    </message>
    <message>
        <source>Установить время компьютера</source>
        <translation>Set the computer&apos;s time</translation>
    </message>
    <message>
        <source>Поставить в таблицу дату и время компьютера и записать их в устройство</source>
        <translation>Put the computer&apos;s date and time into the table and write them to the unit</translation>
    </message>
</context>
<context>
    <name>zr::ui::Ted_deviceinfo</name>
    <message>
        <source>Код модели устройства </source>
        <translation>Unit model code </translation>
    </message>
    <message>
        <source>Версия ПО</source>
        <translation>Software version</translation>
    </message>
    <message>
        <source>Код конфигурации</source>
        <translation>Configuration code</translation>
    </message>
    <message>
        <source>Объем свободного места в памяти, мин</source>
        <translation>Free memory, min</translation>
    </message>
    <message>
        <source> байт</source>
        <translation> bytes</translation>
    </message>
</context>
<context>
    <name>zr::ui::Ted_mailbox</name>
    <message>
        <source>ящика</source>
        <translation>mailbox</translation>
    </message>
    <message>
        <source>Создать почтовый ящик</source>
        <translation>Create a mailbox</translation>
    </message>
    <message>
        <source>Удалить почтовый ящик</source>
        <translation>Delete the mailbox</translation>
    </message>
    <message>
        <source>Основные</source>
        <translation>Main</translation>
    </message>
    <message>
        <source>Сообщения воспроизводятся</source>
        <translation>Messages are played</translation>
    </message>
    <message>
        <source>Приветствие</source>
        <translation>Greeting</translation>
    </message>
    <message>
        <source>Очистить</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Воспроизводить приветствие </source>
        <translation>Play the greeting </translation>
    </message>
    <message>
        <source>Оповещения</source>
        <translation>Notifications</translation>
    </message>
    <message>
        <source>Способ оповещения о сообщениях: </source>
        <translation>Message notification: </translation>
    </message>
    <message>
        <source>Переадресация</source>
        <translation>Forwarding</translation>
    </message>
    <message>
        <source>Режим переадресации звонков</source>
        <translation>Call forwarding mode</translation>
    </message>
    <message>
        <source>Номер владельца почтового ящика</source>
        <translation>Mailbox owner number</translation>
    </message>
    <message>
        <source>Ящик будет удален. Продолжить?</source>
        <translation>The mailbox will be deleted. Continue?</translation>
    </message>
</context>
<context>
    <name>zr::ui::Ted_menu</name>
    <message>
        <source>Основные</source>
        <translation>Main</translation>
    </message>
    <message>
        <source>Сообщение - язык %1</source>
        <translation>Message - language %1</translation>
    </message>
    <message>
        <source>Действия</source>
        <translation>Actions</translation>
    </message>
    <message>
        <source>Таймеры</source>
        <translation>Timers</translation>
    </message>
    <message>
        <source>Использовать таймеры</source>
        <translation>Use timers</translation>
    </message>
    <message>
        <source>Обработка ошибок</source>
        <translation>Error handling</translation>
    </message>
    <message>
        <source>Использовать меню обработки ошибок</source>
        <translation>Use error menus</translation>
    </message>
</context>
<context>
    <name>zr::ui::Ted_msgtable</name>
    <message>
        <source>Очистить ...</source>
        <translation>Clear ...</translation>
    </message>
</context>
<context>
    <name>zr::ui::Ted_profile</name>
    <message>
        <source>профиля</source>
        <translation>profile</translation>
    </message>
    <message>
        <source>Основные</source>
        <translation>Main</translation>
    </message>
    <message>
        <source>Язык 1</source>
        <translation>Language 1</translation>
    </message>
    <message>
        <source>Язык 2</source>
        <translation>Language 2</translation>
    </message>
    <message>
        <source>Язык 3</source>
        <translation>Language 3</translation>
    </message>
    <message>
        <source>Действия по умолчанию</source>
        <translation>Default actions</translation>
    </message>
    <message>
        <source>УАТС </source>
        <translation>PBX </translation>
    </message>
    <message>
        <source>Действия по команде УАТС</source>
        <translation>Actions on PBX command</translation>
    </message>
    <message>
        <source>Таймеры</source>
        <translation>Timers</translation>
    </message>
    <message>
        <source>Обработка ошибок</source>
        <translation>Error handling</translation>
    </message>
</context>
<context>
    <name>zr::ui::Ted_sysparam</name>
    <message>
        <source>Доступ</source>
        <translation>Access</translation>
    </message>
    <message>
        <source>Пароль администратора</source>
        <translation>Administrator password</translation>
    </message>
    <message>
        <source>Код входа в режим настройки</source>
        <translation>Setup mode access code</translation>
    </message>
    <message>
        <source>Интерфейс</source>
        <translation>Interface</translation>
    </message>
    <message>
        <source>Коды связи с УАТС</source>
        <translation>PBX signalling codes</translation>
    </message>
    <message>
        <source>Команды УАТС</source>
        <translation>PBX commands</translation>
    </message>
    <message>
        <source>Команда </source>
        <translation>Command </translation>
    </message>
    <message>
        <source>Расписания для портов</source>
        <translation>Port timetables</translation>
    </message>
    <message>
        <source>Сквозной режим</source>
        <translation>Pass-through mode</translation>
    </message>
    <message>
        <source>Включить сквозной режим для порта %1</source>
        <translation>Turn on pass-through mode for port %1</translation>
    </message>
    <message>
        <source>Разрешить перевод звонков для порта %1 через порт %2</source>
        <translation>Allow call transfer for port %1 through port %2</translation>
    </message>
    <message>
        <source>Порт </source>
        <translation>Port </translation>
    </message>
    <message>
        <source>Включить сквозной режим</source>
        <translation>Turn on pass-through mode</translation>
    </message>
    <message>
        <source>Доступные порты:</source>
        <translation>Available ports:</translation>
    </message>
</context>
<context>
    <name>zr::ui::Ted_timetable</name>
    <message>
        <source>расписания</source>
        <translation>timetable</translation>
    </message>
    <message>
        <source>Дневной профиль</source>
        <translation>Day profile</translation>
    </message>
    <message>
        <source>Ночной профиль</source>
        <translation>Night profile</translation>
    </message>
    <message>
        <source>Профиль выходного дня</source>
        <translation>Weekend profile</translation>
    </message>
    <message>
        <source>Основные</source>
        <translation>Main</translation>
    </message>
    <message>
        <source>Время начала рабочего дня</source>
        <translation>Working day start time</translation>
    </message>
    <message>
        <source>Время конца рабочего дня</source>
        <translation>Working day end time</translation>
    </message>
    <message>
        <source>Режим работы</source>
        <translation>Working hours</translation>
    </message>
    <message>
        <source>Праздник[%1]</source>
        <translation>Holiday[%1]</translation>
    </message>
    <message>
        <source>с</source>
        <translation>from</translation>
    </message>
    <message>
        <source>по</source>
        <translation>to</translation>
    </message>
    <message>
        <source>Меню праздника[%1]</source>
        <translation>Holiday menu[%1]</translation>
    </message>
    <message>
        <source>Праздники</source>
        <translation>Holidays</translation>
    </message>
    <message>
        <source>Выходной</source>
        <translation>Day off</translation>
    </message>
    <message>
        <source>Весь день действует ночной профиль (начало и конец рабочего дня 00:00)</source>
        <translation>The night profile holds all day (the working day starts and ends at 00:00)</translation>
    </message>
    <message>
        <source>выходной</source>
        <translation>day off</translation>
    </message>
    <message>
        <source>Выходной: </source>
        <translation>Day off: </translation>
    </message>
    <message>
        <source>Стартовое меню</source>
        <translation>Start menu</translation>
    </message>
    <message>
        <source>Разделить через Новый год</source>
        <translation>Split across the New Year</translation>
    </message>
    <message>
        <source>Праздник, который кончается раньше, чем начинается (31.12–08.01), ввести двумя: до 31.12 и с 01.01 — так его понимает любое устройство</source>
        <translation>Enter a holiday that ends before it starts (31.12–08.01) as two: up to 31.12 and from 01.01, as every unit takes it</translation>
    </message>
    <message>
        <source>Праздник %1 не разделён: все праздники заняты, освободите один для его части с 01.01</source>
        <translation>Holiday %1 was not split: every holiday is in use; free one for its part from 01.01</translation>
    </message>
</context>
<context>
    <name>zr::ui::Tfrm_ComPort</name>
    <message>
        <source>Настройка</source>
        <translation>Setup</translation>
    </message>
    <message>
        <source>COM-порт</source>
        <translation>COM port</translation>
    </message>
    <message>
        <source>Отменить</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Сетевой порт...</source>
        <translation>Network port...</translation>
    </message>
</context>
<context>
    <name>zr::ui::Tfrm_NetworkPort</name>
    <message>
        <source>Сетевой порт</source>
        <translation>Network port</translation>
    </message>
    <message>
        <source>Как показывать порт в списке, например «Склад, Тверская 12»; можно не указывать</source>
        <translation>How the port list shows the port, for example &quot;Warehouse, Tverskaya 12&quot;; optional</translation>
    </message>
    <message>
        <source>Имя или адрес сервера последовательного порта, например 192.168.1.20 или site-12</source>
        <translation>Name or address of the serial server, for example 192.168.1.20 or site-12</translation>
    </message>
    <message>
        <source>Порт TCP, на котором сервер отдаёт последовательный порт устройства</source>
        <translation>The TCP port on which the server offers the unit&apos;s serial port</translation>
    </message>
    <message>
        <source>Как сервер отдаёт порт: как есть, по telnet с RFC 2217 или в TLS</source>
        <translation>How the server offers the port: as it is, by telnet with RFC 2217, or in TLS</translation>
    </message>
    <message>
        <source>Сертификат (PEM) удостоверяющего центра, выдавшего сертификат сервера; пусто — системное хранилище</source>
        <translation>Certificate (PEM) of the authority that issued the server&apos;s certificate; empty: the system&apos;s store</translation>
    </message>
    <message>
        <source>Обзор...</source>
        <translation>Browse...</translation>
    </message>
    <message>
        <source>Выбрать файл сертификата удостоверяющего центра</source>
        <translation>Choose the certificate authority file</translation>
    </message>
    <message>
        <source>Удостоверяющий центр</source>
        <translation>Certificate authority</translation>
    </message>
    <message>
        <source>Сертификаты (*.pem *.crt);;Все файлы (*)</source>
        <translation>Certificates (*.pem *.crt);;All files (*)</translation>
    </message>
    <message>
        <source>&amp;Название:</source>
        <translation>&amp;Name:</translation>
    </message>
    <message>
        <source>&amp;Узел:</source>
        <translation>&amp;Host:</translation>
    </message>
    <message>
        <source>&amp;Порт:</source>
        <translation>&amp;Port:</translation>
    </message>
    <message>
        <source>&amp;Вид:</source>
        <translation>&amp;Kind:</translation>
    </message>
    <message>
        <source>Удостоверяющий &amp;центр:</source>
        <translation>Certificate &amp;authority:</translation>
    </message>
    <message>
        <source>Отменить</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Укажите узел: имя или адрес сервера последовательного порта.</source>
        <translation>Give the host: the name or address of the serial server.</translation>
    </message>
    <message>
        <source>Узел — это имя или адрес без пробелов, «/» и «@», например 192.168.1.20 или site-12.</source>
        <translation>The host is a name or address without spaces, &quot;/&quot; and &quot;@&quot;, for example 192.168.1.20 or site-12.</translation>
    </message>
    <message>
        <source>Файл удостоверяющего центра не найден: </source>
        <translation>Certificate authority file not found: </translation>
    </message>
</context>
<context>
    <name>zr::ui::Tfrm_about</name>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Версия </source>
        <translation>Version </translation>
    </message>
    <message>
        <source>Сборка </source>
        <translation>Build </translation>
    </message>
    <message>
        <source>Конфигуратор для автосекретарей серии ZR44XX</source>
        <translation>Configurator for the ZR44XX series auto-attendants</translation>
    </message>
</context>
<context>
    <name>zr::ui::Tfrm_clock</name>
    <message>
        <source>Время и дата</source>
        <translation>Time and date</translation>
    </message>
    <message>
        <source>По компьютеру</source>
        <translation>From the computer</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Текущая дата </source>
        <translation>Current date </translation>
    </message>
    <message>
        <source>Текущее время </source>
        <translation>Current time </translation>
    </message>
</context>
<context>
    <name>zr::ui::Tfrm_editbox</name>
    <message>
        <source>Создать почтовый ящик</source>
        <translation>Create a mailbox</translation>
    </message>
    <message>
        <source>Номер владельца ящика</source>
        <translation>Mailbox owner number</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>zr::ui::Tfrm_gotomenu</name>
    <message>
        <source>Перейти к другому меню</source>
        <translation>Go to another menu</translation>
    </message>
    <message>
        <source>сменить профиль на </source>
        <translation>change the profile to </translation>
    </message>
    <message>
        <source>сменить язык на</source>
        <translation>change the language to</translation>
    </message>
    <message>
        <source>Язык 1</source>
        <translation>Language 1</translation>
    </message>
    <message>
        <source>Язык 2</source>
        <translation>Language 2</translation>
    </message>
    <message>
        <source>Язык 3</source>
        <translation>Language 3</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>перейти к меню</source>
        <translation>go to menu</translation>
    </message>
</context>
<context>
    <name>zr::ui::Tfrm_log</name>
    <message>
        <source>Диагностика</source>
        <translation>Diagnostics</translation>
    </message>
    <message>
        <source>Порт</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Тип</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Время</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Сообщение</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>Старт</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Стоп</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Очистить лог</source>
        <translation>Clear the log</translation>
    </message>
    <message>
        <source>Записать в файл</source>
        <translation>Write to a file</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Фильтр сообщений</source>
        <translation>Message filter</translation>
    </message>
    <message>
        <source>Системные</source>
        <translation>System</translation>
    </message>
    <message>
        <source>Записать лог в файл</source>
        <translation>Write the log to a file</translation>
    </message>
    <message>
        <source>Текстовые файлы (*.txt);;Все файлы (*.*)</source>
        <translation>Text files (*.txt);;All files (*.*)</translation>
    </message>
    <message>
        <source>Порт </source>
        <translation>Port </translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Предупреждение</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Все данные будут утеряны. Продолжить?</source>
        <translation>All data will be lost. Continue?</translation>
    </message>
</context>
<context>
    <name>zr::ui::Tfrm_new</name>
    <message>
        <source>Выберите тип устройства</source>
        <translation>Choose the unit type</translation>
    </message>
    <message>
        <source>Доступные типы устройств:</source>
        <translation>Available unit types:</translation>
    </message>
    <message>
        <source>Отменить</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>zr::ui::Tfrm_read</name>
    <message>
        <source>Объект</source>
        <translation>Object</translation>
    </message>
    <message>
        <source>Статус</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Старт чтения</source>
        <translation>Start reading</translation>
    </message>
    <message>
        <source>Старт записи</source>
        <translation>Start writing</translation>
    </message>
    <message>
        <source>Стоп</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Готово</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>загружать файлы сообщений</source>
        <translation>load message files</translation>
    </message>
    <message>
        <source>проверить после записи</source>
        <translation>verify after writing</translation>
    </message>
    <message>
        <source>Прочитать записанное обратно и сверить; при чтении читать дважды</source>
        <translation>Read back what was written and compare; when reading, read twice</translation>
    </message>
    <message>
        <source>Чтение настроек из устройства</source>
        <translation>Read the settings from the unit</translation>
    </message>
    <message>
        <source>Запись настроек в устройство</source>
        <translation>Write the settings to the unit</translation>
    </message>
    <message>
        <source>проверить чтение</source>
        <translation>verify the read</translation>
    </message>
    <message>
        <source>все файлы</source>
        <translation>all files</translation>
    </message>
    <message>
        <source>Отправить и файлы, которые устройство держит теми же, что в последнем снимке</source>
        <translation>Send even the files the unit holds the same as in its last snapshot</translation>
    </message>
</context>
<context>
    <name>zr::ui::Tfrm_service</name>
    <message>
        <source>Далее</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Выкл./вкл. симулятор</source>
        <translation>Simulator off/on</translation>
    </message>
    <message>
        <source>Выключить и снова включить симулятор устройства</source>
        <translation>Switch the simulated unit off and on again</translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Error</translation>
    </message>
</context>
<context>
    <name>zr::ui::Tfrm_spec</name>
    <message>
        <source>Редатирование специальных комбинаций</source>
        <translation>Editing special combinations</translation>
    </message>
    <message>
        <source>Добавить</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Вставить</source>
        <translation>Insert</translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Знаки</source>
        <translation>Characters</translation>
    </message>
    <message>
        <source>Элемент</source>
        <translation>Entry</translation>
    </message>
    <message>
        <source>Что делает</source>
        <translation>What it does</translation>
    </message>
    <message>
        <source>Строка по элементам</source>
        <translation>The string by entries</translation>
    </message>
    <message>
        <source>Элементы, которые можно добавить</source>
        <translation>Entries that can be added</translation>
    </message>
</context>
<context>
    <name>zr::ui::Tfrm_spec1</name>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
</TS>
