// The two directions of the binary model cache file. One transfer function per record takes either
// stream and moves every field through it in file order: ByteWriter appends the field in 32-bit
// little-endian form, ByteReader stores the next bytes of the file into it. Both offer the same calls,
// so the layout is written down once and reading cannot drift from writing.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/plat_file.h"
#include "runtime/allocate.h"

// Whether the host stores words as the file does, so that whole arrays move with one copy.
constexpr bool kHostIsLittleEndian = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;

// The bits of an array element of 2 or 4 bytes as a number, and back.
template <typename T> uint32_t ElementBits(const T &x)
{
    if constexpr (sizeof(T) == 2) { uint16_t u; std::memcpy(&u, &x, 2); return u; }
    else { uint32_t u; std::memcpy(&u, &x, 4); return u; }
}
template <typename T> void SetElementBits(T *x, uint32_t bits)
{
    if constexpr (sizeof(T) == 2) { const uint16_t u = uint16_t(bits); std::memcpy(x, &u, 2); }
    else std::memcpy(x, &bits, 4);
}

// Whether all `n` floats are finite; a null array holds none.
inline bool AllFinite(const float *x, size_t n)
{
    for (size_t i = 0; x && i < n; i++)
        if (!std::isfinite(x[i])) return false;
    return true;
}

// Appends fields to `bytes`, or, given a file, streams them into it: the small fields gather in `bytes`
// and go on in blocks of kBlock, and large arrays go straight from their record, so that no copy of
// the whole file is built first. Without a file writing never fails, as the checks that guard reading
// pass and nothing is allocated; with one, `failed` tells whether a write failed. `notFinite` tells
// whether a float was not finite, which no writer may leave in a file.
struct ByteWriter {
    static constexpr bool kReading = false;
    static constexpr size_t kBlock = 65536;
    std::vector<uint8_t> bytes;
    bool failed = false;
    bool notFinite = false;  // a float that is not finite was given: a model read back would be broken

    ByteWriter() = default;
    explicit ByteWriter(plat_WholeFileWriter *to) : file(to) { bytes.reserve(2 * kBlock); }

    template <typename T> void u8(const T &x) { bytes.push_back(uint8_t(x)); Spill(kBlock); }
    template <typename T> void u16(const T &x) { Put(uint16_t(x), 2); }
    template <typename T> void u32(const T &x) { Put(uint32_t(x), 4); }
    void f32(const float &x)
    {
        notFinite |= !std::isfinite(x);
        uint32_t u;
        std::memcpy(&u, &x, 4);
        Put(u, 4);
    }
    // `n` values, or zeros where the record holds no array.
    void f32s(const float *x, size_t n)
    {
        notFinite |= !AllFinite(x, n);
        words(x, n);
    }
    template <typename T> void words(const T *x, size_t n)
    {
        static_assert(sizeof(T) == 4, "a word is 32 bits");
        Array(x, n);
    }
    template <typename T> void halfwords(const T *x, size_t n)
    {
        static_assert(sizeof(T) == 2, "a half word is 16 bits");
        Array(x, n);
    }
    // A field that the file keeps but a loaded record starts without.
    template <typename T> void unread8(const T &x) { u8(x); }
    template <typename T> void unread32(const T &x) { u32(x); }
    void pointer() { pad(4); }  // pointers carry no meaning in the file
    void pad(size_t n)
    {
        while (n > 0) {
            const size_t k = n < kBlock ? n : kBlock;
            bytes.insert(bytes.end(), k, 0);
            Spill(kBlock);
            n -= k;
        }
    }
    // A text field of n bytes: the text, then zeros up to the field's end (the text is cut to n - 1).
    void text(const char *s, size_t n)
    {
        size_t len = strnlen(s, n - 1);
        bytes.insert(bytes.end(), s, s + len);
        pad(n - len);
    }
    // Sends what `bytes` holds on to the file, if any.
    void flush() { Spill(0); }
    bool fits(uint64_t, uint64_t) const { return true; }
    bool check(bool) const { return true; }
    template <typename T> void room(T *const &, uint64_t) const {}
    template <typename T> void roomToFill(T *const &, uint64_t) const {}

  private:
    plat_WholeFileWriter *file = nullptr;

    template <typename T> void Array(const T *x, size_t n)
    {
        if (!x) pad(sizeof(T) * n);
        else if (kHostIsLittleEndian && file && sizeof(T) * n >= kBlock) {
            Spill(0);
            if (!file->Write(x, sizeof(T) * n)) failed = true;
        } else if (kHostIsLittleEndian) {
            bytes.insert(bytes.end(), (const uint8_t *)x, (const uint8_t *)(x + n));
            Spill(kBlock);
        } else for (size_t i = 0; i < n; i++) Put(ElementBits(x[i]), sizeof(T));
    }

    void Put(uint32_t x, int n)
    {
        const uint8_t b[4] = {uint8_t(x), uint8_t(x >> 8), uint8_t(x >> 16), uint8_t(x >> 24)};
        bytes.insert(bytes.end(), b, b + n);
        Spill(kBlock);
    }
    // Writes the gathered bytes to the file once they reach `least`.
    void Spill(size_t least)
    {
        if (!file || bytes.size() < least || bytes.empty()) return;
        if (!file->Write(bytes.data(), bytes.size())) failed = true;
        bytes.clear();
    }
};

// Reads fields from a byte range, or from a file in order. A read past the end or a failed check sets
// `failed`; from then on every field reads as zero, so a transfer function may run on and its caller
// looks at `failed`.
// From a file, the small fields pass through a window of bytes read ahead, and long arrays are read
// from the file straight into their records, so that the file is not first copied whole into memory.
struct ByteReader {
    static constexpr bool kReading = true;
    // The longest field that is not an array: it must fit in the window.
    static constexpr size_t kLongestField = 1024;
    bool failed = false;

    ByteReader(const uint8_t *data, size_t size) : p(data), end(data + size) {}
    // Reads the file from where it stands, its bytes up to the size it had when opened; the window
    // holds `windowBytes` (at least kLongestField).
    ByteReader(plat_FileReader *from, size_t windowBytes)
        : file(from), fileLeft(from->size()), windowSize(windowBytes > kLongestField ? windowBytes : kLongestField),
          window(new uint8_t[windowSize])
    {
        p = end = window.get();
    }

    uint64_t remaining() const { return uint64_t(end - p) + fileLeft; }
    template <typename T> void u8(T &x) { x = T(Get(1)); }
    template <typename T> void u16(T &x) { x = T(Get(2)); }
    template <typename T> void u32(T &x) { x = T(Get(4)); }
    // A float that is not finite fails the read, as a count that does not fit does.
    void f32(float &x)
    {
        uint32_t u = Get(4);
        std::memcpy(&x, &u, 4);
        check(std::isfinite(x));
    }
    void f32s(float *x, size_t n)
    {
        words(x, n);
        check(AllFinite(x, n));
    }
    // `n` words; when the bytes left are fewer, the read fails and the words are zeros.
    template <typename T> void words(T *x, size_t n)
    {
        static_assert(sizeof(T) == 4, "a word is 32 bits");
        Array(x, n);
    }
    // `n` 16-bit values, likewise.
    template <typename T> void halfwords(T *x, size_t n)
    {
        static_assert(sizeof(T) == 2, "a half word is 16 bits");
        Array(x, n);
    }
    template <typename T> void unread8(const T &) { pad(1); }
    template <typename T> void unread32(const T &) { pad(4); }
    void pointer() { pad(4); }
    void pad(size_t n)
    {
        if (failed || remaining() < n) { failed = true; return; }
        const size_t inWindow = size_t(end - p) < n ? size_t(end - p) : n;
        p += inWindow;
        if (n > inWindow) Pass(n - inWindow);
    }
    // A text field of n bytes (at most kLongestField) into a buffer of n bytes, always terminated.
    void text(char *s, size_t n)
    {
        if (!Take(n)) { s[0] = 0; return; }
        std::memcpy(s, p, n);
        s[n - 1] = 0;
        p += n;
    }
    // Whether `count` records of `size` bytes each can still be read (no overflow); fails otherwise.
    bool fits(uint64_t count, uint64_t size) { return check(size == 0 || count <= remaining() / size); }
    // Fails the read when `ok` is false; returns whether the read is still good.
    bool check(bool ok)
    {
        if (!ok) failed = true;
        return !failed;
    }
    // A zeroed array of `count` records (at least one, so that an empty array is not null).
    template <typename T> void room(T *&x, uint64_t count) { x = qvx7_AllocateRecords<T>(count, "the records of a model file"); }
    // Room that the next transfer writes whole (an array read stores every entry, zeros after a
    // failure), so it is not cleared first.
    template <typename T> void roomToFill(T *&x, uint64_t count)
    {
        x = qvx7_ReallocateRecords<T>(nullptr, count, "the records of a model file");
    }

  private:
    const uint8_t *p;
    const uint8_t *end;
    plat_FileReader *file = nullptr;
    uint64_t fileLeft = 0;  // bytes of the file not yet read
    size_t windowSize = 0;
    std::unique_ptr<uint8_t[]> window;

    template <typename T> void Array(T *x, size_t n)
    {
        if (n == 0) return;  // an empty array may be null
        if (failed || remaining() / sizeof(T) < n) {
            failed = true;
            std::memset(static_cast<void *>(x), 0, sizeof(T) * n);
            return;
        }
        if (kHostIsLittleEndian) {
            Bytes(reinterpret_cast<uint8_t *>(x), sizeof(T) * n);
            if (failed) std::memset(static_cast<void *>(x), 0, sizeof(T) * n);
        } else {
            for (size_t i = 0; i < n; i++) SetElementBits(&x[i], Get(int(sizeof(T))));
        }
    }
    // Whether the next n bytes (at most the window) are in the window, reading ahead if need be.
    bool Take(size_t n)
    {
        if (failed || remaining() < n) { failed = true; return false; }
        if (size_t(end - p) < n) Refill();
        return !failed;
    }
    // Moves the bytes left in the window to its start and fills the rest from the file.
    void Refill()
    {
        const size_t kept = size_t(end - p);
        std::memmove(window.get(), p, kept);
        const size_t ask = windowSize - kept < fileLeft ? windowSize - kept : size_t(fileLeft);
        if (!file->Read(window.get() + kept, ask)) failed = true;
        fileLeft -= ask;
        p = window.get();
        end = p + kept + ask;
    }
    // The next n bytes (all there: the caller looked at remaining()) into `to`: those in the window,
    // then from the file, a long run straight into `to`.
    void Bytes(uint8_t *to, size_t n)
    {
        const size_t inWindow = size_t(end - p) < n ? size_t(end - p) : n;
        if (inWindow) std::memcpy(to, p, inWindow);
        p += inWindow;
        to += inWindow;
        n -= inWindow;
        if (n == 0) return;
        if (n >= windowSize) {
            if (!file->Read(to, n)) failed = true;
            fileLeft -= n;
        } else {
            Refill();
            if (failed) return;
            std::memcpy(to, p, n);
            p += n;
        }
    }
    // Passes over n bytes of the file beyond the window, which is then empty.
    void Pass(size_t n)
    {
        if (!file->Skip(n)) failed = true;
        fileLeft -= n;
    }
    uint32_t Get(int n)
    {
        if (!Take(size_t(n))) return 0;
        uint32_t x = 0;
        for (int i = 0; i < n; i++) x |= uint32_t(p[i]) << (8 * i);
        p += n;
        return x;
    }
};
