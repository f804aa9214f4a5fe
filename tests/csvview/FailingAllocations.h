#pragma once

#include <cstddef>

namespace csvtest {

// While alive, every operator new of this thread asking for at least `fromBytes` throws
// std::bad_alloc, as when a page of a large file does not fit in memory. Works through the
// global operator new that FailingAllocations.cpp puts into the test program.
class FailLargeAllocations {
  public:
    explicit FailLargeAllocations(std::size_t fromBytes);
    ~FailLargeAllocations();
    FailLargeAllocations(const FailLargeAllocations&) = delete;
    FailLargeAllocations& operator=(const FailLargeAllocations&) = delete;

  private:
    std::size_t before_;
};

}  // namespace csvtest
