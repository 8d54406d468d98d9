/*
 * Encodes a stereo buffer as one Vorbis stream inside an Ogg container. writeOgg sends the header
 * packets first, then feeds the samples in blocks through analysis and bitrate management into
 * packets, and the packets into pages that go to OggFile. OggFile remembers a failed write, so the
 * encoding loop runs on without asking and the outcome is read once, at close. The data goes to a
 * name ending in .part, which takes the final name only after it has closed without error.
 */
#include "music/ogg_writer.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace {

class OggFile {
public:
    explicit OggFile(const std::string& path) : file_(std::fopen(path.c_str(), "wb")) {}
    ~OggFile() {
        if (file_ != nullptr) std::fclose(file_);
    }
    bool open() const { return file_ != nullptr; }
    void page(const ogg_page& p) {
        // Once a write falls short ok_ stays false, and the short-circuit skips further writes.
        ok_ = ok_ &&
              std::fwrite(p.header, 1, static_cast<size_t>(p.header_len), file_) == static_cast<size_t>(p.header_len);
        ok_ = ok_ && std::fwrite(p.body, 1, static_cast<size_t>(p.body_len), file_) == static_cast<size_t>(p.body_len);
    }
    bool close() {
        const bool closed = std::fclose(file_) == 0;
        // Cleared so that the destructor, which covers the early exits by exception, does not
        // close the same handle twice.
        file_ = nullptr;
        return ok_ && closed;
    }

private:
    std::FILE* file_;
    bool ok_ = true;
};

} // namespace

void writeOgg(const StereoBuffer& audio, int rate, const std::string& path, uint32_t serial, const std::string& title) {
    const std::string temporary = path + ".part";
    OggFile file(temporary);
    if (!file.open()) {
        throw std::runtime_error(path + ": cannot be written");
    }
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 2, rate, 0.5f) != 0) {
        vorbis_info_clear(&info);
        throw std::runtime_error(path + ": the encoder refused its settings");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "TITLE", title.c_str());
    vorbis_comment_add_tag(&comment, "ARTIST", "Cabrolix");
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, static_cast<int>(serial));

    ogg_packet identification, comments, books;
    vorbis_analysis_headerout(&dsp, &comment, &identification, &comments, &books);
    ogg_stream_packetin(&stream, &identification);
    ogg_stream_packetin(&stream, &comments);
    ogg_stream_packetin(&stream, &books);
    // Flushing forces the headers out even when a page is not full, so the audio begins on a page
    // of its own as Vorbis in Ogg requires.
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) file.page(page);

    bool finished = false;
    size_t at = 0;
    while (!finished) {
        // 10000 frames go in as 4096, 4096 and 1808; the next count is 0, which tells the encoder
        // that the input has ended and makes it mark its last packet.
        const size_t count = std::min<size_t>(4096, audio.frames() - at);
        if (count == 0) {
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            std::copy_n(audio.left.begin() + static_cast<std::ptrdiff_t>(at), count, buffer[0]);
            std::copy_n(audio.right.begin() + static_cast<std::ptrdiff_t>(at), count, buffer[1]);
            vorbis_analysis_wrote(&dsp, static_cast<int>(count));
            at += count;
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                while (!finished && ogg_stream_pageout(&stream, &page) != 0) {
                    file.page(page);
                    // The page that carries the end-of-stream mark is what ends both this loop and
                    // the outer one, not the running out of samples.
                    finished = ogg_page_eos(&page) != 0;
                }
            }
        }
    }
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    if (!file.close()) {
        std::filesystem::remove(temporary);
        throw std::runtime_error(path + ": cannot be written");
    }
    std::filesystem::rename(temporary, path);
}
