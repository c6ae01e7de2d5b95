#pragma once
#include <string>
#include <vector>

#include "platform/services/OpenAddress.h"

// The addresses the game asks the browser to open while this lives; none
// reaches a real browser.
class OpenedAddresses {
public:
    OpenedAddresses() {
        OpenAddress::SetHandler([this](const std::string& url) {
            list.push_back(url);
            return true;
        });
    }
    ~OpenedAddresses() { OpenAddress::SetHandler(nullptr); }
    OpenedAddresses(const OpenedAddresses&) = delete;
    OpenedAddresses& operator=(const OpenedAddresses&) = delete;

    std::vector<std::string> list;
};
