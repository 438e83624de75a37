/*
 * Plays AudioDevice voices as OpenAL sources, on the default output or on a loopback device whose
 * mix Render hands back as samples. Both ways of opening end in WithContext, which makes the
 * context current; the later AL calls act on that current context. Ids are OpenAL's own names cast
 * to int. Positions and directions have their z negated on the way in. Pausing records which
 * sources it held, so that resuming restarts just those.
 */
#include "engine/audio/OpenAlDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#ifndef __EMSCRIPTEN__
#include <AL/alext.h>  // the loopback device
#endif

#include <algorithm>
#include <cstdlib>

namespace engine {
namespace {

ALuint Name(int id) { return static_cast<ALuint>(id); }

// OpenAL is right-handed, so (1, 2, 3) becomes (1, 2, -3). SetListener flips z as well; together
// they keep +X on the right of a listener facing +Z.
void Place(ALuint source, Vec3 p) { alSource3f(source, AL_POSITION, p.x, p.y, -p.z); }

std::string DeviceName(ALCdevice* device) {
  const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
  return name && *name ? name : "the default device";
}

}  // namespace

OpenAlDevice::OpenAlDevice(ALCdevice* device, ALCcontext* context, std::string description)
    : device_(device), context_(context), description_(std::move(description)) {}

// Takes over the device: on failure it is closed here, after any context made on it, so callers
// must not close it again.
std::unique_ptr<OpenAlDevice> OpenAlDevice::WithContext(ALCdevice* device, const int* attributes,
                                                        std::string name, std::string& error) {
  ALCcontext* context = alcCreateContext(device, attributes);
  if (!context || !alcMakeContextCurrent(context)) {
    error = "OpenAL gave no context on " + name;
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  // Gain falls with distance between the two limits CreateVoice sets. With OpenAL's default
  // rolloff, a source at twice the reference distance plays at half gain.
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  return std::unique_ptr<OpenAlDevice>(new OpenAlDevice(device, context, "OpenAL on " + name));
}

std::unique_ptr<OpenAlDevice> OpenAlDevice::OpenDefault(std::string& error) {
#ifndef __EMSCRIPTEN__
  // OpenAL Soft reports each backend it could not reach on stderr; the one
  // line the engine logs says enough. An ALSOFT_LOGLEVEL set by the user wins.
  setenv("ALSOFT_LOGLEVEL", "0", 0);
#endif
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    error = "OpenAL found no output device";
    return nullptr;
  }
  return WithContext(device, nullptr, DeviceName(device), error);
}

#ifndef __EMSCRIPTEN__
std::unique_ptr<OpenAlDevice> OpenAlDevice::OpenLoopback(int sampleRate, std::string& error) {
  setenv("ALSOFT_LOGLEVEL", "0", 0);
  // Loopback is an extension, so its functions are looked up at run time and may be absent.
  auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
      alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  if (!open) {
    error = "this OpenAL has no loopback devices";
    return nullptr;
  }
  ALCdevice* device = open(nullptr);
  if (!device) {
    error = "OpenAL could not open a loopback device";
    return nullptr;
  }
  // Stereo floats, matching the two floats per frame that Render allocates.
  const int attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                            ALC_STEREO_SOFT,
                            ALC_FORMAT_TYPE_SOFT,
                            ALC_FLOAT_SOFT,
                            ALC_FREQUENCY,
                            sampleRate,
                            0};
  return WithContext(device, attributes, "a loopback device", error);
}

// A loopback device mixes only when asked, so this call is also what moves playback forward. 480
// frames give 960 floats; zero or negative counts give an empty result, and a missing extension
// gives silence.
std::vector<float> OpenAlDevice::Render(int frames) {
  std::vector<float> out(static_cast<size_t>(std::max(frames, 0)) * 2, 0.0f);
  auto render =
      reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(device_, "alcRenderSamplesSOFT"));
  if (render && frames > 0) render(device_, out.data(), frames);
  return out;
}
#endif

OpenAlDevice::~OpenAlDevice() {
  alcMakeContextCurrent(context_);
  // Deletes directly, since DestroyVoice would erase from voices_ during the loop.
  for (int v : voices_) {
    ALuint source = Name(v);
    alSourceStop(source);
    alDeleteSources(1, &source);
  }
  // A context should not be current when it is destroyed, and the device closes only after its
  // context is gone.
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
}

int OpenAlDevice::CreateBuffer(const AudioClip& clip) {
  if (clip.empty() || clip.sampleRate() <= 0) return 0;
  // Clears any older error, so the checks below see only this upload's own.
  alGetError();
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  if (alGetError() != AL_NO_ERROR) return 0;
  // The size is in bytes, two per mono frame: 1000 frames are 2000 bytes.
  alBufferData(buffer, AL_FORMAT_MONO16, clip.samples().data(),
               static_cast<ALsizei>(clip.frames() * 2), clip.sampleRate());
  if (alGetError() != AL_NO_ERROR) {
    // The name was already made, so a failed upload has to give it back.
    alDeleteBuffers(1, &buffer);
    return 0;
  }
  return static_cast<int>(buffer);
}

void OpenAlDevice::DestroyBuffer(int buffer) {
  ALuint b = Name(buffer);
  alDeleteBuffers(1, &b);
}

int OpenAlDevice::CreateVoice() {
  alGetError();
  ALuint source = 0;
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR || source == 0) return 0;
  alSourcef(source, AL_REFERENCE_DISTANCE, kReferenceDistance);
  alSourcef(source, AL_MAX_DISTANCE, kMaxDistance);
  voices_.push_back(static_cast<int>(source));
  return static_cast<int>(source);
}

void OpenAlDevice::DestroyVoice(int voice) {
  // Also takes the voice off the held list, so a resume cannot play a deleted source.
  Stop(voice);
  ALuint source = Name(voice);
  alDeleteSources(1, &source);
  std::erase(voices_, voice);
}

void OpenAlDevice::Start(int voice, const VoiceStart& start) {
  ALuint source = Name(voice);
  // OpenAL refuses a new buffer on a source that is playing or paused.
  alSourceStop(source);
  alSourcei(source, AL_BUFFER, static_cast<ALint>(start.buffer));
  alSourcei(source, AL_LOOPING, start.loop ? AL_TRUE : AL_FALSE);
  alSourcef(source, AL_GAIN, start.gain);
  alSourcef(source, AL_PITCH, start.pitch);
  // A relative source at zero offset sits on the listener, so distance and direction do not affect
  // it.
  alSourcei(source, AL_SOURCE_RELATIVE, start.spatial ? AL_FALSE : AL_TRUE);
  Place(source, start.spatial ? start.position : Vec3(0.0f));
  alSourcePlay(source);
  if (paused_) {
    // Started during a pause: it waits at its beginning for the resume.
    alSourcePause(source);
    heldByPause_.push_back(voice);
  }
}

void OpenAlDevice::Stop(int voice) {
  ALuint source = Name(voice);
  alSourceStop(source);
  alSourcei(source, AL_BUFFER, 0);  // so that the buffer can be deleted
  // Otherwise the next resume would try to play a voice stopped during the pause.
  std::erase(heldByPause_, voice);
}

void OpenAlDevice::SetGain(int voice, float gain) { alSourcef(Name(voice), AL_GAIN, gain); }

void OpenAlDevice::SetPitch(int voice, float pitch) { alSourcef(Name(voice), AL_PITCH, pitch); }

void OpenAlDevice::SetPosition(int voice, Vec3 position) { Place(Name(voice), position); }

bool OpenAlDevice::IsPlaying(int voice) const {
  ALint state = AL_STOPPED;
  alGetSourcei(Name(voice), AL_SOURCE_STATE, &state);
  // Paused must count, or AudioSystem would free every held one-shot at the end of the frame.
  return state == AL_PLAYING || state == AL_PAUSED;
}

void OpenAlDevice::SetPaused(bool paused) {
  // Playing a source that is already playing restarts it, so repeated calls must do nothing.
  if (paused == paused_) return;
  paused_ = paused;
  if (paused) {
    for (int v : voices_) {
      ALint state = AL_STOPPED;
      alGetSourcei(Name(v), AL_SOURCE_STATE, &state);
      // Finished sources are left out, because playing them on resume would start them from the
      // beginning; a paused one goes on where it was.
      if (state != AL_PLAYING) continue;
      alSourcePause(Name(v));
      heldByPause_.push_back(v);
    }
    return;
  }
  for (int v : heldByPause_) alSourcePlay(Name(v));
  heldByPause_.clear();
}

void OpenAlDevice::SetListener(const ListenerPose& pose) {
  alListener3f(AL_POSITION, pose.position.x, pose.position.y, -pose.position.z);
  // OpenAL takes six floats, forward then up.
  const float orientation[] = {pose.forward.x, pose.forward.y, -pose.forward.z,
                               pose.up.x,      pose.up.y,      -pose.up.z};
  alListenerfv(AL_ORIENTATION, orientation);
}

}  // namespace engine
