#include "app/MemoryReport.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/Screenshots.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/DriverHeap.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Text.h"

namespace vp {

namespace {

double mb(double bytes) { return std::round(bytes / (1024.0 * 1024.0) * 100.0) / 100.0; }

template <class V>
size_t bytesOf(const V& v) {
    return v.capacity() * sizeof(typename V::value_type);
}

// Resident kilobytes of the process's mappings, summed by what they map (Linux only; zeros
// elsewhere): the GL driver's libraries, other libraries and files, and the rest (the game's
// binary, heap, stacks and anonymous memory).
struct Resident {
    long long total = 0, peak = 0, driver = 0, libraries = 0, anonymous = 0, heap = 0;
    long long jit = 0;  // anonymous executable memory: the software driver's compiled shaders
};
Resident resident() {
    Resident r;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) r.total = std::stoll(line.substr(6));
        if (line.rfind("VmHWM:", 0) == 0) r.peak = std::stoll(line.substr(6));
    }
    std::ifstream smaps("/proc/self/smaps");
    std::string name, perms;
    for (std::string line; std::getline(smaps, line);) {
        // A mapping's first line starts with its address range in lower-case hex; the lines of
        // its fields start with a capitalised key ("Rss:").
        const size_t dash = line.find('-'), space = line.find(' ');
        if (!line.empty() && (std::isdigit(static_cast<unsigned char>(line[0])) || (line[0] >= 'a' && line[0] <= 'f')) &&
            dash != std::string::npos && dash < space) {
            // "start-end perms offset dev inode   path"
            std::istringstream in(line);
            std::string range, offset, dev, inode;
            in >> range >> perms >> offset >> dev >> inode;
            std::getline(in, name);
            name.erase(0, name.find_first_not_of(' '));
            continue;
        }
        if (line.rfind("Rss:", 0) != 0) continue;
        const long long kb = std::stoll(line.substr(4));
        const bool driver = name.find("libLLVM") != std::string::npos || name.find("/dri/") != std::string::npos ||
                            name.find("libGLX_mesa") != std::string::npos || name.find("libglapi") != std::string::npos ||
                            name.find("libgallium") != std::string::npos || name.find("libEGL_mesa") != std::string::npos;
        if (driver)
            r.driver += kb;
        else if (!name.empty() && name[0] == '/' && name.find("voxpaint") == std::string::npos)
            r.libraries += kb;
        else if (name == "[heap]")
            r.heap += kb;
        else if (name.empty() && perms.find('x') != std::string::npos)
            r.jit += kb;  // the game maps no code of its own
        else
            r.anonymous += kb;  // the binary, stacks, anonymous mappings
    }
    return r;
}

}  // namespace

nlohmann::ordered_json memoryReport() {
    nlohmann::ordered_json j;
    const Resident r = resident();
    j["rssMB"] = mb(r.total * 1024.0);
    j["peakRssMB"] = mb(r.peak * 1024.0);
    // The game's share: what is resident minus the driver's and the other libraries' code and
    // data, the driver's compiled shaders and what the driver holds of the heap (the heap it
    // allocated during calls into it and still holds).
    const double driverHeap = static_cast<double>(eng::driverHeap::bytes());
    j["gameMB"] = mb(std::max(0.0, (r.heap + r.anonymous) * 1024.0 - driverHeap));
    j["driverMB"] = mb(r.driver * 1024.0);
    j["driverHeapMB"] = mb(driverHeap);
    j["driverCodeMB"] = mb(r.jit * 1024.0);
    j["librariesMB"] = mb(r.libraries * 1024.0);
#if defined(__GLIBC__)
    const struct mallinfo2 m = mallinfo2();
    const double inUse = static_cast<double>(m.uordblks + m.hblkhd);
    j["heap"] = {{"inUseMB", mb(inUse)},
                 {"gameMB", mb(std::max(0.0, inUse - driverHeap))},
                 {"freeMB", mb(static_cast<double>(m.fordblks))}};
#endif

    int textures = 0;
    double texPixels = 0, texUploaded = 0;
    eng::Texture::forEach([&](const eng::Texture& t) {
        ++textures;
        texPixels += static_cast<double>(bytesOf(t.image.rgba));
        if (t.gpu) texUploaded += 4.0 * t.width() * t.height();
    });
    j["textures"] = {{"count", textures}, {"pixelsMB", mb(texPixels)}, {"uploadedMB", mb(texUploaded)}};

    int meshes = 0;
    double meshCpu = 0, meshUploaded = 0;
    eng::Mesh::forEach([&](const eng::Mesh& m) {
        ++meshes;
        const eng::MeshData& d = m.data;
        meshCpu += static_cast<double>(bytesOf(d.vertices) + bytesOf(d.normals) + bytesOf(d.colors) + bytesOf(d.uv) +
                                       bytesOf(d.uv2) + bytesOf(d.tangents) + bytesOf(d.ao) + bytesOf(d.triangles));
        // The backend's interleaved vertices (19 floats) and 32-bit indices.
        if (m.gpu) meshUploaded += 19.0 * 4 * d.vertices.size() + 4.0 * d.triangles.size();
    });
    j["meshes"] = {{"count", meshes}, {"cpuMB", mb(meshCpu)}, {"uploadedMB", mb(meshUploaded)}};

    int clips = 0;
    double samples = 0, onDevice = 0;
    eng::AudioClip::forEach([&](const eng::AudioClip& c) {
        ++clips;
        samples += static_cast<double>(bytesOf(c.samples));
        if (c.buffer) onDevice += 2.0 * c.channels * c.sampleFrames();
    });
    j["audio"] = {{"clips", clips}, {"samplesMB", mb(samples)}, {"onDeviceMB", mb(onDevice)}};

    // The window's frame buffers and shadow map (none headless).
    const eng::RenderBackend* r3d = shots::windowRenderer();
    j["renderTargetsMB"] = mb(r3d ? static_cast<double>(r3d->stats().targetBytes) : 0.0);

    const eng::ui::FontMemory f = eng::ui::fontMemory();
    j["fonts"] = {{"fileMB", mb(static_cast<double>(f.fileBytes))}, {"openFaces", f.openFaces}};
    return j;
}

}  // namespace vp
