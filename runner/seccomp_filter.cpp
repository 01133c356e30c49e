/*
 * Builds at compile time a BPF program for the kernel to run on system calls, and hands out a
 * pointer to it. The program judges a call by its architecture and number alone, not by its
 * arguments: a foreign numbering jumps to the kill return, a listed number to the EPERM return,
 * and whatever matches nothing falls through to the allow return. Length and jump distances follow
 * from the list of refused calls.
 */
#include "seccomp_filter.hpp"

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <linux/audit.h>
#include <linux/seccomp.h>
#include <sys/syscall.h>

namespace runner {

namespace {

#if defined(__x86_64__)
constexpr std::uint32_t native_architecture = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr std::uint32_t native_architecture = AUDIT_ARCH_AARCH64;
#else
#error "the filter of system calls knows x86-64 and arm64 only"
#endif
// On x86-64, a call number with this bit is one of the x32 numbering; no architecture has
// calls numbered this high of its own.
constexpr std::uint32_t x32_call_bit = 0x40000000;

constexpr std::array refused = {SYS_memfd_create,
                                SYS_memfd_secret,
                                SYS_shmget,
                                SYS_msgget,
                                SYS_semget,
                                SYS_mq_open,
                                SYS_io_uring_setup,
                                SYS_io_uring_enter,
                                SYS_io_uring_register,
                                SYS_userfaultfd,
                                SYS_perf_event_open,
                                SYS_bpf,
                                SYS_keyctl,
                                SYS_add_key,
                                SYS_request_key};

// The filter: the architecture, then the x32 bit, then each refused call, then the three ways
// out (allow, EPERM, kill).
constexpr std::size_t filter_length = 4 + refused.size() + 3;

constexpr sock_filter statement(std::uint16_t code, std::uint32_t value)
{
    return {code, 0, 0, value};
}

constexpr sock_filter jump(std::uint16_t code, std::uint32_t value, std::uint8_t if_true,
                           std::uint8_t if_false)
{
    return {code, if_true, if_false, value};
}

constexpr std::array<sock_filter, filter_length> filter_of_calls()
{
    // With the 15 calls listed, the filter has 22 instructions, and the three returns stand at 19,
    // 20 and 21.
    constexpr std::size_t allow = filter_length - 3;
    constexpr std::size_t refuse = filter_length - 2;
    constexpr std::size_t kill = filter_length - 1;
    constexpr std::uint16_t load = BPF_LD | BPF_W | BPF_ABS;
    constexpr std::uint16_t equal = BPF_JMP | BPF_JEQ | BPF_K;
    std::array<sock_filter, filter_length> program{};
    std::size_t at = 0;
    // A jump counts the instructions it skips.
    const auto to = [&at](std::size_t target) {
        // From the jump at 1 to the kill return at 21 the distance is 21 - 1 - 1 = 19. The field
        // has 8 bits: the cast would silently cut a distance above 255.
        return static_cast<std::uint8_t>(target - at - 1);
    };
    // The architecture is tested first, since a call number has no meaning until its numbering is
    // known.
    program[at] = statement(load, offsetof(seccomp_data, arch));
    ++at;
    program[at] = jump(equal, native_architecture, 0, to(kill));
    ++at;
    program[at] = statement(load, offsetof(seccomp_data, nr));
    ++at;
    program[at] = jump(BPF_JMP | BPF_JGE | BPF_K, x32_call_bit, to(kill), 0);
    ++at;
    for (const long call : refused) {
        // The last call, at 18, skips one instruction to reach 20; without a match, control runs
        // on into the allow return at 19.
        program[at] = jump(equal, static_cast<std::uint32_t>(call), to(refuse), 0);
        ++at;
    }
    program[allow] = statement(BPF_RET | BPF_K, SECCOMP_RET_ALLOW);
    program[refuse] = statement(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (EPERM & SECCOMP_RET_DATA));
    program[kill] = statement(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS);
    return program;
}

constexpr std::array<sock_filter, filter_length> filter_program = filter_of_calls();

} // namespace

sock_fprog system_call_filter()
{
    // The array has static storage, so the pointer outlives this call. The cast only suits the
    // non-const field of sock_fprog; writing through it would be undefined.
    return {static_cast<unsigned short>(filter_program.size()),
            const_cast<sock_filter*>(filter_program.data())};
}

} // namespace runner
