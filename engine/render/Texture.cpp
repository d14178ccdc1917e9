/*
 * Holds texture pixels and keeps the program-wide books on them: the set of live textures, their
 * total bytes and the observers. The constructor enters a texture in the set, init and updateImage
 * swap its bytes in the total, and the destructor undoes both before telling the observers its id.
 * The books have no lock, so calls that touch them must not overlap.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {
// Never destroyed: textures held by the caches die during static destruction and still look here.
std::vector<Texture::Observer*>& observers() {
    static auto* list = new std::vector<Texture::Observer*>();
    return *list;
}
// Raised before use, so the first id is 1.
uint64_t nextTextureId = 0;
size_t residentBytes = 0;
// Never destroyed, like the observers.
std::unordered_set<const Texture*>& liveTextures() {
    static auto* set = new std::unordered_set<const Texture*>();
    return *set;
}
}  // namespace

Texture::Texture() : id_(++nextTextureId) {
    liveTextures().insert(this);
}

Texture::~Texture() {
    // Erased before the observers are told, so isAlive is already false when they hear of it.
    liveTextures().erase(this);
    residentBytes -= image_.pixels.size();
    // An observer must not add or remove observers from this call, as that would upset the loop
    // over the list.
    for (Observer* o : observers()) o->textureDestroyed(id_);
}

Texture* Texture::createWithImage(Image image, const std::string& path) {
    return createAutoreleased<Texture>(std::move(image), path);
}

Texture* Texture::createWithFile(const std::string& fullPath) {
    std::string problem;
    std::optional<Image> image = Image::load(fullPath, &problem);
    if (!image) {
        if (problem.empty())
            logWarning("cannot load image: %s", fullPath.c_str());
        else
            logWarning("cannot load image: %s (%s)", fullPath.c_str(), problem.c_str());
        return nullptr;
    }
    return createWithImage(std::move(*image), fullPath);
}

bool Texture::init(Image image, const std::string& path) {
    // Four bytes a pixel: a 2 by 3 image needs exactly 24.
    if (image.empty() || image.pixels.size() != static_cast<size_t>(image.width) * image.height * 4)
        return false;
    residentBytes -= image_.pixels.size();
    image_ = std::move(image);
    residentBytes += image_.pixels.size();
    path_ = path;
    return true;
}

void Texture::updateImage(Image image) {
    // Unlike init, this accepts an empty image; a wrong byte count leaves pixels and version
    // unchanged.
    if (image.pixels.size() != static_cast<size_t>(std::max(image.width, 0)) * std::max(image.height, 0) * 4)
        return;
    residentBytes -= image_.pixels.size();
    image_ = std::move(image);
    residentBytes += image_.pixels.size();
    ++version_;
}

size_t Texture::getResidentBytes() {
    return residentBytes;
}

size_t Texture::getResidentCount() {
    return liveTextures().size();
}

bool Texture::isAlive(const Texture* texture) {
    return liveTextures().count(texture) > 0;
}

void Texture::addObserver(Observer* observer) {
    observers().push_back(observer);
}

void Texture::removeObserver(Observer* observer) {
    auto& list = observers();
    list.erase(std::remove(list.begin(), list.end(), observer), list.end());
}

}  // namespace engine
