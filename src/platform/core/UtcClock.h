#pragma once
#include <ctime>

// The calendar time now in UTC (dates of files, the daily run's day).
std::tm UtcNow();
