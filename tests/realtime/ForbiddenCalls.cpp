// A function that a program defines takes the place of the C library's, for the shared libraries too. So `operator
// new`, `std::mutex` and all of JUCE end up here. Each stand-in notes the call and passes it on.

#include "tests/realtime/ForbiddenCalls.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dlfcn.h>
#include <malloc.h>
#include <pthread.h>
#include <semaphore.h>
#include <utility>

namespace vispel::test {
namespace {

thread_local bool watching = false;
thread_local const char* firstCall = nullptr;

[[gnu::noinline]] void reportForbiddenCall(const char* name) {
    firstCall = name;
    watching = false;
}

void note(const char* name) {
    if (watching)
        reportForbiddenCall(name);
}

template <auto& standIn, typename... Arguments>
auto passOn(const char* name, Arguments... arguments) {
    note(name);
    static const auto original = reinterpret_cast<decltype(&standIn)>(dlsym(RTLD_NEXT, name));
    return original(arguments...);
}

} // namespace

const char* firstForbiddenCallIn(const std::function<void()>& work) {
    watching = true;
    work();
    watching = false;
    return std::exchange(firstCall, nullptr);
}

} // namespace vispel::test

using vispel::test::note, vispel::test::passOn;

#pragma GCC visibility push(default)
extern "C" {

// `dlsym` itself may allocate, so these four go by the second names that glibc has for them.
decltype(malloc) __libc_malloc;
decltype(calloc) __libc_calloc;
decltype(realloc) __libc_realloc;
decltype(free) __libc_free;

void* malloc(size_t size) noexcept {
    note(__func__);
    return __libc_malloc(size);
}

void* calloc(size_t count, size_t size) noexcept {
    note(__func__);
    return __libc_calloc(count, size);
}

void* realloc(void* memory, size_t size) noexcept {
    note(__func__);
    return __libc_realloc(memory, size);
}

void free(void* memory) noexcept {
    if (memory != nullptr)
        note(__func__);
    __libc_free(memory);
}

void* aligned_alloc(size_t alignment, size_t size) noexcept {
    return passOn<aligned_alloc>(__func__, alignment, size);
}

int posix_memalign(void** memory, size_t alignment, size_t size) noexcept {
    return passOn<posix_memalign>(__func__, memory, alignment, size);
}

// A lock counts even when it happens to be free. Waiting for a condition takes one first.
int pthread_mutex_lock(pthread_mutex_t* mutex) noexcept {
    return passOn<pthread_mutex_lock>(__func__, mutex);
}

int pthread_rwlock_rdlock(pthread_rwlock_t* lock) noexcept {
    return passOn<pthread_rwlock_rdlock>(__func__, lock);
}

int pthread_rwlock_wrlock(pthread_rwlock_t* lock) noexcept {
    return passOn<pthread_rwlock_wrlock>(__func__, lock);
}

int sem_wait(sem_t* semaphore) {
    return passOn<sem_wait>(__func__, semaphore);
}

// How `juce::SpinLock` waits.
int sched_yield() noexcept {
    return passOn<sched_yield>(__func__);
}

int nanosleep(const timespec* duration, timespec* remaining) {
    return passOn<nanosleep>(__func__, duration, remaining);
}

// Compilers turn the printing of a fixed text into one of these.
int puts(const char* text) {
    return passOn<puts>(__func__, text);
}

size_t fwrite(const void* data, size_t size, size_t count, FILE* file) {
    return passOn<fwrite>(__func__, data, size, count, file);
}

} // extern "C"
#pragma GCC visibility pop
