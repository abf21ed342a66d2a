// Movie file writer: the smallest valid movie file, with no track. Starting claims the path; finishing
// writes the file-type atom and the movie atom in one go.
#include "platform/movie/qt_movie.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <new>
#include <string>

#include "platform/plat_file.h"
#include "platform/platform.h"

struct PlatMovie {
    std::string path;
    uint32_t macTime;   // creation time, stamped into the movie header when the file is finished
};

static uint8_t *put32(uint8_t *p, uint32_t v)
{
    p[0] = (uint8_t)(v >> 24);
    p[1] = (uint8_t)(v >> 16);
    p[2] = (uint8_t)(v >> 8);
    p[3] = (uint8_t)v;
    return p + 4;
}

static uint8_t *putTag(uint8_t *p, const char tag[4])
{
    memcpy(p, tag, 4);
    return p + 4;
}

uint32_t movie_MacTime(int64_t unixSeconds)
{
    return (uint32_t)(unixSeconds + 2082844800LL);
}

void movie_FileTypeAtom(uint8_t out[kMovieHeaderSize])
{
    uint8_t *p = put32(out, kMovieHeaderSize);
    p = putTag(p, "ftyp");
    p = putTag(p, "qt  ");        // major brand
    p = put32(p, 0x00000200);     // minor version
    putTag(p, "qt  ");            // compatible brand
}

void movie_MovieAtom(uint32_t macTime, uint8_t out[kMovieResourceSize])
{
    static const uint32_t kIdentity[9] = {0x00010000, 0, 0, 0, 0x00010000, 0, 0, 0, 0x40000000};
    memset(out, 0, kMovieResourceSize);
    uint8_t *p = put32(out, kMovieResourceSize);
    p = putTag(p, "moov");
    p = put32(p, kMovieResourceSize - 8);   // the movie header fills the rest
    p = putTag(p, "mvhd");
    p = put32(p, 0);                        // version and flags
    p = put32(p, macTime);                  // creation time
    p = put32(p, macTime);                  // modification time
    p = put32(p, 600);                      // time scale
    p = put32(p, 0);                        // duration
    p = put32(p, 0x00010000);               // preferred rate 1.0
    p[0] = 0x01;                            // preferred volume 1.0, then 10 reserved bytes
    p += 12;
    for (uint32_t m : kIdentity)
        p = put32(p, m);
    p += 24;                                // preview, poster, selection and current times
    put32(p, 1);                            // next track id
}

PlatMovie *plat_MovieCreate(const char *path)
{
    // The path is claimed at once: an existing file is emptied, a missing one created, so that a
    // path that cannot be written is known before any frame is taken.
    FILE *f = fopen(path, "wb");
    if (!f)
        return nullptr;
    fclose(f);
    PlatMovie *m = new (std::nothrow) PlatMovie;
    if (!m)
        return nullptr;
    m->path = path;
    m->macTime = movie_MacTime((int64_t)time(nullptr));
    return m;
}

// The whole file is written at once through a temporary next to it, so a failed write leaves the
// emptied file rather than half a movie.
bool plat_MovieFinishAndClose(PlatMovie *m)
{
    if (!m)
        return false;
    uint8_t bytes[kMovieHeaderSize + kMovieResourceSize];
    movie_FileTypeAtom(bytes);
    movie_MovieAtom(m->macTime, bytes + kMovieHeaderSize);
    const bool written = plat_WriteWholeFile(m->path.c_str(), bytes, sizeof bytes);
    delete m;
    return written;
}

void plat_MovieAbandon(PlatMovie *m)
{
    delete m;
}
