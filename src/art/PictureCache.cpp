#include "art/PictureCache.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

#include "art/PainterVersion.h"
#include "platform/render/Font.h"
#include "platform/system/Paths.h"

namespace pictures {

namespace {

constexpr char kMagic[8] = {'B', 'O', 'M', 'B', 'O', 'P', 'I', 'C'};

std::string& FolderRef() {
    static std::string folder = eng::Paths::CacheDir("bombo") + "/pictures";
    return folder;
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// The fonts' identity: a changed font paints different letters.
std::string FontStamp(const std::string& file) {
    std::error_code ec;
    std::filesystem::path p = eng::Font::Folder() + "/" + file;
    auto size = std::filesystem::file_size(p, ec);
    if (ec) return file + ":none";
    auto time = std::filesystem::last_write_time(p, ec).time_since_epoch().count();
    return file + ":" + std::to_string(static_cast<unsigned long long>(size)) + ":" +
           std::to_string(static_cast<long long>(time));
}

bool ReadU32(std::FILE* f, std::uint32_t* v) {
    return std::fread(v, sizeof *v, 1, f) == 1;
}

bool WriteU32(std::FILE* f, std::uint32_t v) {
    return std::fwrite(&v, sizeof v, 1, f) == 1;
}

std::size_t Bytes(const eng::Texture& t) {
    return static_cast<std::size_t>(t.width()) * t.height() * 4;
}

// True when the entry at `path` was painted under `key` at the textures' sizes; its pixels are
// then in the textures. Anything else leaves them clear, to be painted.
bool Load(const std::string& path, const std::string& key, const std::vector<eng::Texture*>& textures) {
    File f(std::fopen(path.c_str(), "rb"));
    if (!f) return false;
    char magic[sizeof kMagic];
    std::uint32_t keySize = 0, count = 0;
    if (std::fread(magic, sizeof magic, 1, f.get()) != 1 || std::memcmp(magic, kMagic, sizeof magic) != 0 ||
        !ReadU32(f.get(), &keySize) || keySize != key.size())
        return false;
    std::string stored(keySize, '\0');
    if (std::fread(stored.data(), 1, keySize, f.get()) != keySize || stored != key) return false;
    if (!ReadU32(f.get(), &count) || count != textures.size()) return false;
    for (const eng::Texture* t : textures) {
        std::uint32_t w = 0, h = 0;
        if (!ReadU32(f.get(), &w) || !ReadU32(f.get(), &h) || w != static_cast<std::uint32_t>(t->width()) ||
            h != static_cast<std::uint32_t>(t->height()))
            return false;
    }
    bool whole = true;
    for (eng::Texture* t : textures)
        whole = whole && std::fread(t->pixels(), 1, Bytes(*t), f.get()) == Bytes(*t);
    whole = whole && std::fgetc(f.get()) == EOF;  // longer than its header says: not ours either
    for (eng::Texture* t : textures) {
        // Painters lay paint over a clear texture.
        if (!whole) std::memset(t->pixels(), 0, Bytes(*t));
        t->Touch();
    }
    return whole;
}

// Writes a new file beside the entry and renames it over, so a reader (another copy of the
// game starting) sees the old entry or the whole new one, never half of it.
bool Save(const std::string& path, const std::string& key, const std::vector<eng::Texture*>& textures,
          std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    if (ec) {
        *error = ec.message();
        return false;
    }
    std::string temp = path + ".new" + std::to_string(::getpid());
    File f(std::fopen(temp.c_str(), "wb"));
    if (!f) {
        *error = std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(kMagic, sizeof kMagic, 1, f.get()) == 1 &&
              WriteU32(f.get(), static_cast<std::uint32_t>(key.size())) &&
              std::fwrite(key.data(), 1, key.size(), f.get()) == key.size() &&
              WriteU32(f.get(), static_cast<std::uint32_t>(textures.size()));
    for (const eng::Texture* t : textures)
        ok = ok && WriteU32(f.get(), static_cast<std::uint32_t>(t->width())) &&
             WriteU32(f.get(), static_cast<std::uint32_t>(t->height()));
    for (const eng::Texture* t : textures)
        ok = ok && std::fwrite(t->pixels(), 1, Bytes(*t), f.get()) == Bytes(*t);
    ok = std::fclose(f.release()) == 0 && ok;
    if (ok) std::filesystem::rename(temp, path, ec);
    if (!ok || ec) {
        *error = ec ? ec.message() : std::strerror(errno);
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace

std::string PictureCache::Folder() {
    return FolderRef();
}

void PictureCache::SetFolder(const std::string& folder) {
    FolderRef() = folder;
}

std::string PictureCache::Key() {
    return std::string(BOMBO_PAINTER_VERSION) + " " + FontStamp("DejaVuSans.ttf") + " " +
           FontStamp("DejaVuSans-Bold.ttf");
}

std::string PictureCache::PathOf(const std::string& name) {
    return FolderRef() + "/" + name + ".pictures";
}

void PictureCache::Fill(const std::string& name, const std::vector<eng::Texture*>& textures,
                        const std::function<void()>& paint) {
    if (FolderRef().empty()) {
        paint();
        return;
    }
    const std::string key = Key(), path = PathOf(name);
    if (Load(path, key, textures)) return;
    paint();
    std::string why;
    if (!Save(path, key, textures, &why)) {
        static bool told = false;
        if (!told)
            std::fprintf(stderr,
                         "bombo: cannot keep painted pictures in %s: %s; they are painted at each start\n",
                         FolderRef().c_str(), why.c_str());
        told = true;
    }
}

}  // namespace pictures
