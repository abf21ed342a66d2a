// Writes Ogg Vorbis files of a sine tone for the sound tests and benchmarks, encoded here with
// libvorbisenc so that no outside sample file is needed.
#pragma once

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

// A tone of `hz` at `amplitude` (0 to 1) for `seconds`, on every channel, as the logical stream
// `serial`; true when written.
inline bool WriteOggTone(const std::string &path, double seconds, int channels, long rate, double hz,
                         double amplitude = 0.5, int serial = 1)
{
    FILE *out = fopen(path.c_str(), "wb");
    if (!out) return false;
    vorbis_info info;
    vorbis_info_init(&info);
    // Sets variable bitrate at quality 0.3. If setup fails, the info and the file are released and
    // false is returned.
    if (vorbis_encode_init_vbr(&info, channels, rate, 0.3f) != 0) {
        vorbis_info_clear(&info);
        fclose(out);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, serial);
    ogg_packet header, commentHeader, codeHeader;
    // The three header packets are flushed onto pages of their own, so the audio data starts on a
    // fresh page after them.
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page)) {
        fwrite(page.header, 1, (size_t)page.header_len, out);
        fwrite(page.body, 1, (size_t)page.body_len, out);
    }
    // This is the number of frames to write, for example 22050 for 1.0 s at 22050 Hz, fed in
    // pieces of at most 1024.
    const long total = (long)(seconds * rate);
    long done = 0;
    bool ended = false;
    while (!ended) {
        const long n = total - done < 1024 ? total - done : 1024;
        if (n > 0) {
            float **buffer = vorbis_analysis_buffer(&dsp, (int)n);
            for (long i = 0; i < n; i++) {
                // The phase comes from the absolute frame index done + i, so the pieces join
                // without a break, and every channel gets the same value.
                const float v = (float)(amplitude * sin(2 * M_PI * hz * (double)(done + i) / rate));
                for (int c = 0; c < channels; c++) buffer[c][i] = v;
            }
            done += n;
        }
        vorbis_analysis_wrote(&dsp, (int)n);  // 0 marks the end
        // Drains every finished block into packets and then pages, and the page marked
        // end-of-stream ends the outer loop.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page)) {
                    fwrite(page.header, 1, (size_t)page.header_len, out);
                    fwrite(page.body, 1, (size_t)page.body_len, out);
                    if (ogg_page_eos(&page)) ended = true;
                }
            }
        }
        // When the end call left no end-of-stream page, the remaining packets are flushed and the
        // loop ends.
        if (n == 0 && !ended) {
            while (ogg_stream_flush(&stream, &page)) {
                fwrite(page.header, 1, (size_t)page.header_len, out);
                fwrite(page.body, 1, (size_t)page.body_len, out);
            }
            ended = true;
        }
    }
    // Clearing runs in the reverse order of setup, with the stream first and the info last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    // The result of fclose counts, so buffered data that fails to reach the file on closing
    // reports false.
    return fclose(out) == 0;
}
