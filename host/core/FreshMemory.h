#pragma once

#include <cstddef>

/// Has the kernel supply the pages under `size` bytes from `start` at once, before they are first written: a buffer of
/// some megabytes that is filled page by page otherwise takes a fault for each page, which costs twice as long. Pages
/// that cannot be supplied so are left to come when they are touched.
void SupplyPages(void* start, size_t size);
