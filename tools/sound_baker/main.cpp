// Writes every sound of the catalogue as an OGG Vorbis file (and a WAV to
// listen to), and measures the two ways the game could get its sounds:
// making them from their recipes at start, or shipping OGG files and
// decoding them with stb_vorbis at start. Prints one line per sound and the
// totals:
//   sound_baker [--out DIR] [--quality Q] [--catalogue audio/sounds]
#include <vorbis/vorbisenc.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/SoundSynth.h"
#include "engine/scene/Resources.h"

#define STB_VORBIS_NO_PUSHDATA_API
#include <stb/stb_vorbis.h>

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point from) {
  return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

// The page's pointers lead into the stream's own memory and hold only until the next call on that
// stream, so the bytes are copied at once.
void Append(std::string& out, const ogg_page& page) {
  out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
  out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
}

// Mono OGG Vorbis at a VBR quality (-0.1 .. 1).
std::string EncodeOgg(const engine::AudioClip& clip, float quality) {
  vorbis_info info;
  vorbis_info_init(&info);
  // Nothing but info is set up yet, so it alone is cleared. The empty string returned here makes
  // the decode in main fail, which ends the run with 1.
  if (vorbis_encode_init_vbr(&info, 1, clip.sampleRate(), quality) != 0) {
    vorbis_info_clear(&info);
    return {};
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 1);
  ogg_packet header, headerComment, headerCode;
  vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
  // Vorbis wants its three header packets first and in this order: identification, comment,
  // codebooks.
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &headerComment);
  ogg_stream_packetin(&stream, &headerCode);
  std::string out;
  // Flushing forces the headers out even when a page is not full, because the audio must begin on
  // a fresh page.
  ogg_page page;
  while (ogg_stream_flush(&stream, &page)) Append(out, page);
  const auto& s = clip.samples();
  // Feeds the encoder up to 1024 samples a pass: 2500 samples go in as 1024, 1024, 452 and then 0.
  // An empty clip goes straight to the pass with 0.
  for (size_t at = 0;; at += 1024) {
    int n = at < s.size() ? static_cast<int>(std::min<size_t>(1024, s.size() - at)) : 0;
    if (n > 0) {
      float** buffer = vorbis_analysis_buffer(&dsp, n);
      // Maps the 16-bit range to floats from -1.0 to just below 1.0.
      for (int i = 0; i < n; ++i) buffer[0][i] = s[at + static_cast<size_t>(i)] / 32768.0f;
    }
    vorbis_analysis_wrote(&dsp, n);  // 0 ends the stream
    // One write may complete no block or several, so the encoder is drained before more samples go
    // in.
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      // No packet is taken here, since the bitrate manager hands the packets out below.
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page)) Append(out, page);
      }
    }
    // Leaves only after the end was signalled and the last blocks were drained; leaving sooner
    // would cut off the tail.
    if (n == 0) break;
  }
  while (ogg_stream_flush(&stream, &page)) Append(out, page);
  // Torn down in reverse order of setup: the block and dsp state refer to info, so info goes last.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

// Low byte first, as WAV wants: 22050 (0x5622) is written as 22 56.
void Put16(std::ofstream& f, int v) {
  f.put(static_cast<char>(v & 0xff)).put(static_cast<char>((v >> 8) & 0xff));
}
void Put32(std::ofstream& f, int v) {
  Put16(f, v & 0xffff);
  Put16(f, (v >> 16) & 0xffff);
}

// Writes a 44-byte header and then the samples as they lie in memory, so the host must be
// little-endian too.
void WriteWav(const std::filesystem::path& path, const engine::AudioClip& clip) {
  std::ofstream f(path, std::ios::binary);
  int bytes = static_cast<int>(clip.frames() * 2);
  f << "RIFF";
  // The size leaves out the first 8 bytes: 4 for WAVE, 24 for the fmt chunk and 8 for the data
  // header make 36.
  Put32(f, 36 + bytes);
  f << "WAVEfmt ";
  Put32(f, 16);
  // Format 1 is plain PCM, followed by one channel.
  Put16(f, 1);
  Put16(f, 1);
  Put32(f, clip.sampleRate());
  // Bytes per second, at 2 bytes a frame: 22050 gives 44100.
  Put32(f, clip.sampleRate() * 2);
  Put16(f, 2);
  Put16(f, 16);
  f << "data";
  Put32(f, bytes);
  f.write(reinterpret_cast<const char*>(clip.samples().data()), bytes);
}

}  // namespace

int main(int argc, char** argv) {
  std::string out = "sounds", catalogue = "audio/sounds";
  float quality = 0.2f;
  // Options come in pairs, so argv[i + 1] exists throughout the body.
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string arg = argv[i];
    if (arg == "--out")
      out = argv[i + 1];
    else if (arg == "--quality")
      quality = std::strtof(argv[i + 1], nullptr);
    else if (arg == "--catalogue")
      catalogue = argv[i + 1];
    else {
      std::fprintf(stderr,
                   "usage: sound_baker [--out DIR] [--quality Q] [--catalogue audio/sounds]\n");
      return 2;
    }
  }
  engine::Resources::SetRoot(HARVESTER_RESOURCE_DIR);
  try {
    engine::JsonField root = engine::Resources::Load(catalogue);
    int rate = root.Int("sampleRate", 22050);
    std::filesystem::create_directories(out);
    double makeMs = 0, decodeMs = 0, seconds = 0;
    size_t pcmBytes = 0, oggBytes = 0;
    std::printf("%-16s %7s %9s %9s %9s %10s\n", "sound", "seconds", "make ms", "pcm B", "ogg B",
                "decode ms");
    for (auto it = root["sounds"].raw().begin(); it != root["sounds"].raw().end(); ++it) {
      auto began = Clock::now();
      engine::AudioClip clip =
          engine::SynthesizeSound(it.key(), root["sounds"][it.key()]["synth"], rate);
      // Read before encoding, so the time covers synthesis alone.
      double make = Ms(began);
      std::string ogg = EncodeOgg(clip, quality);
      // The temporary stream closes, and so flushes, at the end of this statement.
      std::ofstream(std::filesystem::path(out) / (it.key() + ".ogg"), std::ios::binary) << ogg;
      WriteWav(std::filesystem::path(out) / (it.key() + ".wav"), clip);
      began = Clock::now();
      int channels = 0, decodedRate = 0;
      short* decoded = nullptr;
      int frames =
          stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(ogg.data()),
                                   static_cast<int>(ogg.size()), &channels, &decodedRate, &decoded);
      double decode = Ms(began);
      // The decoder allocates this buffer with malloc. It is still null if decoding failed early,
      // which free accepts.
      std::free(decoded);
      if (frames <= 0) {
        std::fprintf(stderr, "sound_baker: stb_vorbis could not decode %s\n", it.key().c_str());
        return 1;
      }
      std::printf("%-16s %7.2f %9.2f %9zu %9zu %10.2f\n", it.key().c_str(), clip.seconds(), make,
                  clip.frames() * 2, ogg.size(), decode);
      makeMs += make;
      decodeMs += decode;
      seconds += clip.seconds();
      pcmBytes += clip.frames() * 2;
      oggBytes += ogg.size();
    }
    std::printf("%-16s %7.2f %9.2f %9zu %9zu %10.2f\n", "total", seconds, makeMs, pcmBytes,
                oggBytes, decodeMs);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "sound_baker: %s\n", e.what());
    return 1;
  }
  return 0;
}
