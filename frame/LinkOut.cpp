/*
 * Passes each request to ParentalGate::open as a callback holding its own copies of the strings,
 * so they do not depend on the caller's references when it runs.
 */
#include "frame/LinkOut.h"

#include "app/VeskJNICalls.h"
#include "frame/ParentalGate.h"

void LinkOut::openWeb(engine::Node* host, const std::string& url) {
    ParentalGate::open(host, [url] { VeskJNICalls::tryCallWeb(url.c_str()); });
}

void LinkOut::sendMail(engine::Node* host, const std::string& address, const std::string& subject,
                       const std::string& body) {
    ParentalGate::open(host, [address, subject, body] {
        VeskJNICalls::trySendAnEmail(address.c_str(), subject.c_str(), body.c_str());
    });
}
