// Sha256: the SHA-256 digest of a stream of bytes, fed in pieces (OpenSSL's libcrypto, which
// libcurl already brings along).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

struct evp_md_ctx_st;  // OpenSSL's EVP_MD_CTX

class Sha256 {
  public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    void update(const void* data, size_t size);
    /// The digest of the bytes so far as 64 lower-case hex digits; empty when it could not be
    /// computed. More bytes may follow.
    std::string hexDigest() const;

    /// The digest of `bytes` in one go.
    static std::string of(std::string_view bytes);

  private:
    evp_md_ctx_st* context_;
    bool failed_ = false;
};
