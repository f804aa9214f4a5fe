// The test program's global operator new and delete: malloc and free, with a switch that makes
// large requests fail. Every form that can pair with the replaced ones is replaced, so that a
// sanitizer sees matching allocation and release.
#include "tests/csvview/FailingAllocations.h"

#include <cstdlib>
#include <limits>
#include <new>

namespace {

constinit thread_local std::size_t failFrom = std::numeric_limits<std::size_t>::max();

void* allocate(std::size_t size) noexcept {
    if (size >= failFrom) return nullptr;
    return std::malloc(size == 0 ? 1 : size);
}

}  // namespace

namespace csvtest {

FailLargeAllocations::FailLargeAllocations(std::size_t fromBytes) : before_(failFrom) {
    failFrom = fromBytes;
}

FailLargeAllocations::~FailLargeAllocations() {
    failFrom = before_;
}

}  // namespace csvtest

void* operator new(std::size_t size) {
    if (void* p = allocate(size)) return p;
    throw std::bad_alloc();
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size);
}

void operator delete(void* p) noexcept {
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
