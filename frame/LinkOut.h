// LinkOut: the one way out of the book. Every link that leaves it (a web page, a mail composer,
// another app) opens through here, and only once a grown-up has passed the parental gate shown
// over `host`; the host bridge (VeskJNICalls) is called then, and never otherwise.
#pragma once

#include <string>

namespace engine {
class Node;
}

class LinkOut {
  public:
    /// The web page at `url`, behind the gate.
    static void openWeb(engine::Node* host, const std::string& url);
    /// A mail composer to `address` with the subject and body, behind the gate.
    static void sendMail(engine::Node* host, const std::string& address, const std::string& subject,
                         const std::string& body);
};
