/*
 * Feeds bytes into one OpenSSL digest context, held from constructor to destructor; a failed step
 * sets failed_ for good, after which update does nothing and hexDigest returns an empty string.
 */
#include "install/Sha256.h"

#include <openssl/evp.h>

Sha256::Sha256() : context_(EVP_MD_CTX_new()) {
    failed_ = !context_ || EVP_DigestInit_ex(context_, EVP_sha256(), nullptr) != 1;
}

Sha256::~Sha256() {
    EVP_MD_CTX_free(context_);
}

void Sha256::update(const void* data, size_t size) {
    // An empty piece is skipped, so a null pointer with size 0 never reaches OpenSSL.
    if (!failed_ && size > 0) failed_ = EVP_DigestUpdate(context_, data, size) != 1;
}

std::string Sha256::hexDigest() const {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // Finished on a copy, so that the stream can go on.
    EVP_MD_CTX* copy = failed_ ? nullptr : EVP_MD_CTX_new();
    const bool done =
        copy && EVP_MD_CTX_copy_ex(copy, context_) == 1 && EVP_DigestFinal_ex(copy, digest, &length) == 1;
    EVP_MD_CTX_free(copy);
    if (!done) return {};
    static const char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: the byte 0xa7 gives "a", then "7".
        hex += kDigits[digest[i] >> 4];
        hex += kDigits[digest[i] & 0x0f];
    }
    return hex;
}

std::string Sha256::of(std::string_view bytes) {
    Sha256 digest;
    digest.update(bytes.data(), bytes.size());
    return digest.hexDigest();
}
