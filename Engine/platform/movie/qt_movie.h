// The empty movie file: a file-type atom followed by the movie atom, written when capture ends.
#pragma once

#include <cstddef>
#include <cstdint>

enum { kMovieHeaderSize = 20, kMovieResourceSize = 116 };

// Seconds since 1904-01-01 00:00 UTC for a Unix time (the movie file's clock), cut to 32 bits.
uint32_t movie_MacTime(int64_t unixSeconds);

// The 20-byte file-type atom that opens the file.
void movie_FileTypeAtom(uint8_t out[kMovieHeaderSize]);

// The 116-byte movie atom (movie header only: no track, duration 0) stamped with macTime.
void movie_MovieAtom(uint32_t macTime, uint8_t out[kMovieResourceSize]);
