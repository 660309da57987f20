#include "art/PictureCache.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <system_error>

#include "art/PainterVersion.h"
#include "platform/render/Deflate.h"
#include "platform/render/Font.h"
#include "platform/system/Paths.h"

namespace pictures {

namespace {

constexpr char kMagic[8] = {'B', 'O', 'M', 'B', 'O', 'P', 'Z', '1'};
constexpr const char* kExtension = ".picture";
// Files of the earlier, uncompressed cache: several pictures each, never read now.
constexpr const char* kOldExtension = ".pictures";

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

// FNV-1a over the packed bytes: a file damaged anywhere is told from a good one.
std::uint64_t Checksum(const std::uint8_t* data, std::size_t size) {
    std::uint64_t h = 14695981039346656037ull;
    for (std::size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 1099511628211ull;
    return h;
}

// The file's header: magic, key, size, and what the packed pixels after it must be.
struct Header {
    std::string key;
    std::uint32_t width = 0, height = 0, packedSize = 0;
    std::uint64_t checksum = 0;
};

template <typename T>
void Put(std::vector<std::uint8_t>& out, const T& v) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(&v);
    out.insert(out.end(), p, p + sizeof v);
}

template <typename T>
bool Take(const std::vector<std::uint8_t>& in, std::size_t* at, T* v) {
    if (in.size() - *at < sizeof *v) return false;
    std::memcpy(v, in.data() + *at, sizeof *v);
    *at += sizeof *v;
    return true;
}

std::vector<std::uint8_t> Encode(const Header& h, const std::vector<std::uint8_t>& packed) {
    std::vector<std::uint8_t> out(kMagic, kMagic + sizeof kMagic);
    Put(out, static_cast<std::uint32_t>(h.key.size()));
    out.insert(out.end(), h.key.begin(), h.key.end());
    Put(out, h.width);
    Put(out, h.height);
    Put(out, h.packedSize);
    Put(out, h.checksum);
    out.insert(out.end(), packed.begin(), packed.end());
    return out;
}

// The header, and where the packed pixels begin; false for anything that is not one of ours.
bool Decode(const std::vector<std::uint8_t>& file, Header* h, std::size_t* at) {
    *at = sizeof kMagic;
    std::uint32_t keySize = 0;
    if (file.size() < sizeof kMagic || std::memcmp(file.data(), kMagic, sizeof kMagic) != 0 ||
        !Take(file, at, &keySize) || file.size() - *at < keySize)
        return false;
    h->key.assign(reinterpret_cast<const char*>(file.data() + *at), keySize);
    *at += keySize;
    return Take(file, at, &h->width) && Take(file, at, &h->height) && Take(file, at, &h->packedSize) &&
           Take(file, at, &h->checksum) && file.size() - *at == h->packedSize;
}

bool ReadAll(const std::string& path, std::vector<std::uint8_t>* out) {
    File f(std::fopen(path.c_str(), "rb"));
    if (!f) return false;
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return false;
    out->resize(static_cast<std::size_t>(size));
    return std::fread(out->data(), 1, out->size(), f.get()) == out->size() && std::fgetc(f.get()) == EOF;
}

// True when the file at `path` holds `t` as painted under `key`; its pixels are then in `t`.
// Anything else leaves them clear, to be painted.
bool Load(const std::string& path, const std::string& key, eng::Texture& t) {
    std::vector<std::uint8_t> file;
    Header h;
    std::size_t at = 0;
    const bool ok = ReadAll(path, &file) && Decode(file, &h, &at) && h.key == key &&
                    h.width == static_cast<std::uint32_t>(t.width()) &&
                    h.height == static_cast<std::uint32_t>(t.height()) &&
                    h.checksum == Checksum(file.data() + at, h.packedSize) &&
                    eng::Deflate::Unpack(file.data() + at, h.packedSize, t.pixels(), t.bytes());
    // Painters lay paint over a clear texture.
    if (!ok) t.ClearPixels();
    return ok;
}

// The files of the earlier cache would lie there for good: they go when this one first writes.
void SweepOldFiles(const std::string& folder) {
    static std::set<std::string> swept;
    if (!swept.insert(folder).second) return;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec))
        if (e.path().extension() == kOldExtension) std::filesystem::remove(e.path(), ec);
}

// Writes a new file beside the picture's and renames it over, so a reader (another copy of the
// game starting) sees the old file or the whole new one, never half of it.
bool Save(const std::string& path, const std::string& key, const eng::Texture& t, std::string* error) {
    std::error_code ec;
    const auto folder = std::filesystem::path(path).parent_path();
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        *error = ec.message();
        return false;
    }
    SweepOldFiles(folder.string());
    const std::vector<std::uint8_t> packed = eng::Deflate::Pack(t.pixels(), t.bytes());
    if (packed.empty()) {
        *error = "cannot pack " + t.name();
        return false;
    }
    Header h{key, static_cast<std::uint32_t>(t.width()), static_cast<std::uint32_t>(t.height()),
             static_cast<std::uint32_t>(packed.size()), Checksum(packed.data(), packed.size())};
    const std::vector<std::uint8_t> bytes = Encode(h, packed);
    const std::string temp = path + ".new" + std::to_string(::getpid());
    File f(std::fopen(temp.c_str(), "wb"));
    if (!f) {
        *error = std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f.get()) == bytes.size();
    ok = std::fclose(f.release()) == 0 && ok;
    if (ok) std::filesystem::rename(temp, path, ec);
    if (!ok || ec) {
        *error = ec ? ec.message() : std::strerror(errno);
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

void Tell(const std::string& why) {
    static bool told = false;
    if (!told)
        std::fprintf(stderr,
                     "bombo: cannot keep painted pictures in %s: %s; they are painted at each start\n",
                     FolderRef().c_str(), why.c_str());
    told = true;
}

// The pictures painted together, and what is needed to paint one nobody holds any more.
struct Group {
    struct Member {
        std::weak_ptr<eng::Texture> texture;
        int width, height;
        std::string name;
    };
    std::vector<Member> members;
    PictureCache::Painter paint;

    void Paint(eng::Texture& wanted, const std::string& key) const;
};

void Group::Paint(eng::Texture& wanted, const std::string& key) const {
    std::vector<std::shared_ptr<eng::Texture>> held;
    std::vector<eng::Texture*> canvas;
    std::vector<bool> kept;
    for (const Member& m : members) {
        std::shared_ptr<eng::Texture> t = m.texture.lock();
        if (!t) t = std::make_shared<eng::Texture>(m.width, m.height, m.name);
        kept.push_back(t.get() == &wanted || t->resident());
        t->ClearPixels();
        canvas.push_back(t.get());
        held.push_back(std::move(t));
    }
    paint(canvas);
    if (FolderRef().empty()) return;
    std::string why;
    for (std::size_t i = 0; i < canvas.size(); ++i) {
        const bool saved = Save(PictureCache::PathOf(canvas[i]->name()), key, *canvas[i], &why);
        if (!saved) Tell(why);
        // The others are read again when wanted.
        if (saved && !kept[i]) canvas[i]->Release();
    }
}

class FromCache : public eng::Texture::Source {
public:
    explicit FromCache(std::shared_ptr<const Group> group) : group_(std::move(group)) {}
    void Make(eng::Texture& t) override {
        const std::string key = PictureCache::Key();
        if (!FolderRef().empty() && Load(PictureCache::PathOf(t.name()), key, t)) return;
        group_->Paint(t, key);
    }

private:
    std::shared_ptr<const Group> group_;
};

}  // namespace

std::string PictureCache::Folder() {
    return FolderRef();
}

void PictureCache::SetFolder(const std::string& folder) {
    FolderRef() = folder;
}

// A change of version, font size or font time gives another key, and Load then refuses the old
// entry.
std::string PictureCache::Key() {
    return std::string(BOMBO_PAINTER_VERSION) + " " + FontStamp("DejaVuSans.ttf") + " " +
           FontStamp("DejaVuSans-Bold.ttf");
}

std::string PictureCache::PathOf(const std::string& name) {
    return FolderRef() + "/" + name + kExtension;
}

std::uintmax_t PictureCache::BytesOnDisk() {
    std::uintmax_t bytes = 0;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(FolderRef(), ec))
        if (e.is_regular_file(ec) && e.path().extension() == kExtension) bytes += e.file_size(ec);
    return bytes;
}

void PictureCache::Provide(const std::vector<std::shared_ptr<eng::Texture>>& textures, Painter paint) {
    auto group = std::make_shared<Group>();
    group->paint = std::move(paint);
    for (const auto& t : textures) group->members.push_back({t, t->width(), t->height(), t->name()});
    auto source = std::make_shared<FromCache>(group);
    for (const auto& t : textures) t->SetSource(source);
}

}  // namespace pictures
