#pragma once
#include <string>
#include <vector>

#include "platform/core/Assert.h"

// For its lifetime, broken contracts are recorded here instead of stopping
// the test, so a test can check that the contract fired and what the code
// did after it.
class BrokenContracts {
public:
    BrokenContracts();
    ~BrokenContracts();
    BrokenContracts(const BrokenContracts&) = delete;
    BrokenContracts& operator=(const BrokenContracts&) = delete;

    // The messages, in the order the contracts broke.
    const std::vector<std::string>& messages() const { return messages_; }
    size_t count() const { return messages_.size(); }

private:
    std::vector<std::string> messages_;
    Contracts::Handler previous_;
};
