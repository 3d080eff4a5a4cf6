// A certificate authority of the test's own and a server certificate it signed, made with
// the openssl tool, as a site makes them for its serial server's TLS port.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace zr::test {

struct Authority {
  std::filesystem::path ca;    // the authority's certificate: what a client trusts
  std::filesystem::path key;   // the server's key
  std::filesystem::path cert;  // the server's certificate, for `names`
};

// Made in `dir` under `label`; `names` is the certificate's subjectAltName
// ("DNS:localhost,IP:127.0.0.1"). Empty paths when openssl failed.
inline Authority MakeAuthority(const std::filesystem::path& dir, const std::string& label = "site",
                               const std::string& names = "DNS:localhost,IP:127.0.0.1") {
  const std::filesystem::path base = dir / label;
  const std::string p = base.string();
  const std::string ec = " -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes";
  const std::string script = "set -e; cd '" + dir.string() + "'; exec 2>'" + p + "-openssl.log'; " +  //
                             "openssl req -x509 -days 2" + ec + " -keyout '" + p + "-ca.key' -out '" + p +
                             "-ca.pem' -subj '/CN=" + label + " test authority'; " +  //
                             "openssl req" + ec + " -keyout '" + p + "-server.key' -out '" + p +
                             "-server.csr' -subj '/CN=" + label + " serial server'; " +  //
                             "printf 'subjectAltName=" + names + "\\n' > '" + p + "-server.ext'; " +
                             "openssl x509 -req -days 2 -in '" + p + "-server.csr' -CA '" + p + "-ca.pem' -CAkey '" + p +
                             "-ca.key' -CAcreateserial -extfile '" + p + "-server.ext' -out '" + p + "-server.pem'";
  if (std::system(script.c_str()) != 0) return {};
  return {p + "-ca.pem", p + "-server.key", p + "-server.pem"};
}

}  // namespace zr::test
