/*
 * Installs a handler that records broken contracts, and puts the previous one back on destruction.
 */
#include "support/BrokenContracts.h"

#include <utility>

BrokenContracts::BrokenContracts()
    : previous_(Contracts::SetHandler(
          [this](const char*, const std::string& message, const char*, int) { messages_.push_back(message); })) {}

BrokenContracts::~BrokenContracts() { Contracts::SetHandler(std::move(previous_)); }
