// A file descriptor that closes itself: whatever throws, nothing stays open.
#pragma once

#include <unistd.h>
#include <utility>

namespace runner {

// A negative number stands for no open file, so the result of a failed open can be wrapped as it
// is and tested with is_open(). A move leaves -1 behind, so one object alone closes the number.
class descriptor {
public:
    descriptor() = default;
    explicit descriptor(int number)
        : number(number)
    {
    }
    ~descriptor() { close(); }
    descriptor(descriptor&& other) noexcept
        : number(std::exchange(other.number, -1))
    {
    }
    descriptor& operator=(descriptor&& other) noexcept
    {
        // Without this test, a move onto itself would close the file.
        if (this != &other) {
            close();
            number = std::exchange(other.number, -1);
        }
        return *this;
    }
    descriptor(const descriptor&) = delete;
    descriptor& operator=(const descriptor&) = delete;

    int get() const { return number; }
    bool is_open() const { return number >= 0; }
    void close()
    {
        if (number >= 0) {
            ::close(number);
            number = -1;
        }
    }

private:
    int number = -1;
};

} // namespace runner
