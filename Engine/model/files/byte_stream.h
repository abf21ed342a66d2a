// Little-endian byte writing and bounded reading for the binary model cache file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

// Appends values in 32-bit little-endian form, one field at a time.
struct ByteWriter {
    std::vector<uint8_t> bytes;

    void u8(uint8_t x) { bytes.push_back(x); }
    void u16(uint16_t x) { u8(uint8_t(x)); u8(uint8_t(x >> 8)); }
    void u32(uint32_t x) {
        const uint8_t b[4] = {uint8_t(x), uint8_t(x >> 8), uint8_t(x >> 16), uint8_t(x >> 24)};
        bytes.insert(bytes.end(), b, b + 4);
    }
    void i32(int32_t x) { u32(uint32_t(x)); }
    void f32(float x) { uint32_t u; std::memcpy(&u, &x, 4); u32(u); }
    void f32s(const float *x, size_t n) { for (size_t i = 0; i < n; i++) f32(x[i]); }
    void u32s(const uint32_t *x, size_t n) { for (size_t i = 0; i < n; i++) u32(x[i]); }
    void zeros(size_t n) { bytes.insert(bytes.end(), n, 0); }
    // A text field of n bytes: the text, then zeros up to the field's end (the text is cut to n - 1).
    void text(const char *s, size_t n) {
        size_t len = strnlen(s, n - 1);
        bytes.insert(bytes.end(), s, s + len);
        zeros(n - len);
    }
};

// Reads little-endian values from a byte range; a read past the end sets `failed` and yields zeros.
struct ByteReader {
    const uint8_t *p;
    const uint8_t *end;
    bool failed;

    ByteReader(const uint8_t *data, size_t size) : p(data), end(data + size), failed(false) {}

    size_t remaining() const { return size_t(end - p); }
    bool take(size_t n) {
        if (failed || remaining() < n) { failed = true; return false; }
        return true;
    }
    uint8_t u8() { if (!take(1)) return 0; return *p++; }
    uint16_t u16() { if (!take(2)) return 0; uint16_t x = uint16_t(p[0] | p[1] << 8); p += 2; return x; }
    uint32_t u32() {
        if (!take(4)) return 0;
        uint32_t x = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
        p += 4;
        return x;
    }
    int32_t i32() { return int32_t(u32()); }
    float f32() { uint32_t u = u32(); float x; std::memcpy(&x, &u, 4); return x; }
    void f32s(float *x, size_t n) { for (size_t i = 0; i < n; i++) x[i] = f32(); }
    void u32s(uint32_t *x, size_t n) { for (size_t i = 0; i < n; i++) x[i] = u32(); }
    void skip(size_t n) { if (take(n)) p += n; }
    // A text field of n bytes into a buffer of n bytes, always terminated.
    void text(char *s, size_t n) {
        if (!take(n)) { s[0] = 0; return; }
        std::memcpy(s, p, n);
        s[n - 1] = 0;
        p += n;
    }
    // Whether `count` records of `size` bytes each can still be read (no overflow).
    bool fits(uint64_t count, uint64_t size) const { return size == 0 || count <= remaining() / size; }
};
