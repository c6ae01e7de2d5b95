/*
 * Returns the version text fixed at compile time, with a default when none is defined.
 */
#include "platform/core/Application.h"

#ifndef TORIM_VERSION
#define TORIM_VERSION "0.0.0"
#endif

std::string Application::version() { return TORIM_VERSION; }
