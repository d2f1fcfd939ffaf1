/*
 * Wraps the two players. XmpModule owns a libxmp context and, when loading succeeded, its module,
 * releasing both on destruction. Each libopenmpt helper opens a fresh module through Open, which
 * gathers everything logged into a caller's list, and then queries or renders it. The render
 * functions keep reading until they have the wanted length or the library returns nothing, then
 * trim to what was read. MeasurePitch and Rms then work on the rendered float samples.
 */
#include "tests/assets_audio/module_probe.h"

#include <libopenmpt/libopenmpt.h>

#include <cmath>
#include <memory>
#include <stdexcept>

namespace cirrolux::test {

XmpModule::XmpModule(const std::vector<uint8_t>& bytes) : context_(xmp_create_context()) {
  // libxmp returns 0 on success; otherwise info_ stays zeroed.
  loaded_ =
      xmp_load_module_from_memory(context_, bytes.data(), static_cast<long>(bytes.size())) == 0;
  if (loaded_) xmp_get_module_info(context_, &info_);
}

XmpModule::~XmpModule() {
  // Only a loaded module is released; the context is freed in either case.
  if (loaded_) xmp_release_module(context_);
  xmp_free_context(context_);
}

const xmp_event& XmpModule::Event(int pattern, int row, int channel) const {
  const xmp_module& mod = Module();
  // A pattern holds, per channel, an index into the module's track table; the event is that
  // track's row.
  const int track = mod.xxp[pattern]->index[channel];
  return mod.xxt[track]->event[row];
}

namespace {

void CollectMessage(const char* message, void* user) {
  // A null message is kept as an empty string, so every logged call leaves an entry.
  static_cast<std::vector<std::string>*>(user)->push_back(message != nullptr ? message : "");
}

// Asks libopenmpt for its default handling of each error.
int KeepErrors(int /*unused*/, void* /*unused*/) { return OPENMPT_ERROR_FUNC_RESULT_DEFAULT; }

struct ModuleCloser {
  void operator()(openmpt_module* m) const { openmpt_module_destroy(m); }
};
using Module = std::unique_ptr<openmpt_module, ModuleCloser>;

Module Open(const std::vector<uint8_t>& bytes, std::vector<std::string>* messages,
            const openmpt_module_initial_ctl* ctls = nullptr) {
  int error = 0;
  const char* errorMessage = nullptr;
  Module module(openmpt_module_create_from_memory2(bytes.data(), bytes.size(), CollectMessage,
                                                   messages, KeepErrors, nullptr, &error,
                                                   &errorMessage, ctls));
  // When creation fails, the library's error text joins the log list and is freed, as the library
  // allocated it.
  if (!module && (errorMessage != nullptr)) {
    messages->push_back(errorMessage);
    openmpt_free_string(errorMessage);
  }
  return module;
}

}  // namespace

OpenmptReport LoadWithOpenmpt(const std::vector<uint8_t>& bytes) {
  OpenmptReport report;
  Module module = Open(bytes, &report.Messages);
  if (!module) return report;
  report.Loaded = true;
  const char* warnings = openmpt_module_get_metadata(module.get(), "warnings");
  report.Warnings = warnings != nullptr ? warnings : "";
  openmpt_free_string(warnings);
  report.DurationSeconds = openmpt_module_get_duration_seconds(module.get());
  return report;
}

std::vector<float> RenderMono(const std::vector<uint8_t>& bytes, int rate, double seconds) {
  std::vector<std::string> messages;
  Module module = Open(bytes, &messages);
  if (!module) throw std::runtime_error("libopenmpt cannot load the module");
  // A repeat count of -1 loops without end, so reads run past the tune's end.
  openmpt_module_set_repeat_count(module.get(), -1);
  // The length truncates: 1.5 s at 22050 Hz gives 33075 samples.
  std::vector<float> out(static_cast<size_t>(seconds * rate));
  size_t done = 0;
  while (done < out.size()) {
    const size_t got =
        openmpt_module_read_float_mono(module.get(), rate, out.size() - done, out.data() + done);
    if (got == 0) break;
    done += got;
  }
  out.resize(done);
  return out;
}

std::vector<int16_t> RenderStereo16(const std::vector<uint8_t>& bytes, int rate, double seconds) {
  std::vector<std::string> messages;
  // The list ends with a null pair; dither off keeps the 16-bit output the same on every render.
  const openmpt_module_initial_ctl noDither[] = {{"dither", "0"}, {nullptr, nullptr}};
  Module module = Open(bytes, &messages, noDither);
  if (!module) throw std::runtime_error("libopenmpt cannot load the module");
  openmpt_module_set_repeat_count(module.get(), -1);
  const size_t frames = static_cast<size_t>(seconds * rate);
  std::vector<int16_t> out(2 * frames);
  size_t done = 0;
  while (done < frames) {
    const size_t got = openmpt_module_read_interleaved_stereo(module.get(), rate, frames - done,
                                                              out.data() + 2 * done);
    if (got == 0) break;
    done += got;
  }
  out.resize(2 * done);
  return out;
}

double MeasurePitch(const std::vector<float>& samples, int rate) {
  double first = -1;
  double last = -1;
  int crossings = 0;
  for (size_t i = 1; i < samples.size(); ++i) {
    if (samples[i - 1] < 0 && samples[i] >= 0) {
      // Interpolates where the line between the two samples crosses zero: -0.2 then 0.6 gives i -
      // 1 + 0.25.
      const double at = static_cast<double>(i - 1) + samples[i - 1] / (samples[i - 1] - samples[i]);
      if (first < 0) first = at;
      last = at;
      ++crossings;
    }
  }
  if (crossings < 2) return 0;
  // The crossings bound crossings - 1 whole periods: 11 crossings 1000 samples apart at 44100 Hz
  // give 441 Hz.
  return (crossings - 1) * static_cast<double>(rate) / (last - first);
}

double Rms(const std::vector<float>& samples, size_t from, size_t count) {
  double sum = 0;
  for (size_t i = from; i < from + count && i < samples.size(); ++i) sum += samples[i] * samples[i];
  // Divides by count even when the range runs past the end, so missing samples count as silence; a
  // count of zero gives 0.
  return count != 0u ? std::sqrt(sum / static_cast<double>(count)) : 0;
}

}  // namespace cirrolux::test
