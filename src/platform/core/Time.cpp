/*
 * Accompanies the frame clock, whose accessors are inline in its header.
 */
#include "platform/core/Time.h"

Time::State Time::s;
