/*
 * Reads assets out of a zip archive through libzip. Open creates the handle and passes it to the
 * private constructor, which lists the file entries once. Contains and Read do not use that list:
 * they look the name up in the archive itself, ignoring case. Failures come back as nullptr or
 * false, with a message if the caller gave a string for it.
 */
#include "platform/BundleArchive.h"

#include <zip.h>

#include <algorithm>

struct BundleArchive::Impl {
  zip_t* archive = nullptr;
  ~Impl() {
    // Closes the handle without writing anything back, which suits an archive opened read-only.
    if (archive) zip_discard(archive);
  }
};

namespace {

void SetError(std::string* error, std::string message) {
  if (error) *error = std::move(message);
}

}  // namespace

BundleArchive::BundleArchive(std::unique_ptr<Impl> impl, std::string path)
    : m_impl(std::move(impl)), m_path(std::move(path)) {
  const zip_int64_t count = zip_get_num_entries(m_impl->archive, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* name = zip_get_name(m_impl->archive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
    if (!name) continue;
    std::string entry(name);
    // Zip folders are entries whose names end in a slash; they hold no data to read.
    if (!entry.empty() && entry.back() != '/') m_entries.push_back(std::move(entry));
  }
}

BundleArchive::~BundleArchive() = default;

std::unique_ptr<BundleArchive> BundleArchive::Open(const std::string& path, std::string* error) {
  int code = 0;
  // ZIP_CHECKCONS adds consistency checks, so an archive with contradictory headers is refused
  // here and not at a later read.
  zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (!archive) {
    zip_error_t ze;
    zip_error_init_with_code(&ze, code);
    SetError(error, path + ": " + zip_error_strerror(&ze));
    zip_error_fini(&ze);
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  impl->archive = archive;
  // The constructor is private, so std::make_unique could not call it.
  return std::unique_ptr<BundleArchive>(new BundleArchive(std::move(impl), path));
}

bool BundleArchive::Contains(std::string_view name) const {
  const std::string n(name);
  return zip_name_locate(m_impl->archive, n.c_str(), ZIP_FL_NOCASE | ZIP_FL_ENC_GUESS) >= 0;
}

bool BundleArchive::Read(std::string_view name, std::string& out, std::string* error) const {
  const std::string n(name);
  const zip_int64_t index = zip_name_locate(m_impl->archive, n.c_str(), ZIP_FL_NOCASE | ZIP_FL_ENC_GUESS);
  if (index < 0) {
    SetError(error, m_path + ": no entry " + n);
    return false;
  }
  zip_stat_t st;
  zip_stat_init(&st);
  // The size must be marked valid, as the limit and the read loop below both depend on it.
  if (zip_stat_index(m_impl->archive, static_cast<zip_uint64_t>(index), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
    SetError(error, m_path + ": cannot read entry " + n);
    return false;
  }
  if (st.size > MaxEntryBytes) {
    SetError(error, m_path + ": entry " + n + " is too large (" + std::to_string(st.size) + " bytes)");
    return false;
  }
  zip_file_t* file = zip_fopen_index(m_impl->archive, static_cast<zip_uint64_t>(index), 0);
  if (!file) {
    SetError(error, m_path + ": cannot open entry " + n + ": " + zip_strerror(m_impl->archive));
    return false;
  }
  // The header's size is a claim: the buffer grows with the bytes that
  // really come out, so a small damaged bundle cannot make a large allocation.
  std::string bytes;
  const zip_int64_t want = static_cast<zip_int64_t>(st.size);
  zip_int64_t total = 0;
  constexpr zip_int64_t Chunk = 64 << 10;
  // An entry of 150000 bytes is read in steps of 65536, 65536 and 18928.
  while (total < want) {
    const zip_int64_t step = std::min(Chunk, want - total);
    bytes.resize(static_cast<size_t>(total + step));
    const zip_int64_t got = zip_fread(file, bytes.data() + total, static_cast<zip_uint64_t>(step));
    // Zero is an early end and a negative value an error; both leave total short of want, which
    // fails below.
    if (got <= 0) break;
    total += got;
  }
  bytes.resize(static_cast<size_t>(total));
  // One more read detects a checksum mismatch at the end of the entry.
  char probe;
  // Zero means a proper end. A positive count means more data than the header stated, and a short
  // entry gets -1 without another read.
  const zip_int64_t tail = total == want ? zip_fread(file, &probe, 1) : -1;
  // Copied before zip_fclose, since the text belongs to the file handle.
  std::string readError = zip_file_strerror(file);
  zip_fclose(file);
  if (total != want || tail != 0) {
    SetError(error, m_path + ": entry " + n + " is damaged: " + readError);
    out.clear();
    return false;
  }
  out = std::move(bytes);
  return true;
}
