// The dump's memory section counts the game's own textures, meshes and sounds by kind.
#include <gtest/gtest.h>

#include "app/MemoryReport.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

// Compares two reports instead of absolute numbers, since assets made elsewhere in the test
// process may be alive too.
TEST(MemoryReport, CountsTexturesMeshesAndClipsByKind) {
    const auto before = vp::memoryReport();
    {
        auto tex = std::make_shared<eng::Texture>();
        eng::Image img;
        img.width = img.height = 512;
        // Four bytes per pixel: 512 * 512 * 4 = 1,048,576 bytes.
        img.rgba.assign(512 * 512 * 4, 1);  // 1 MB of pixels
        tex->setImage(std::move(img));
        auto mesh = std::make_shared<eng::Mesh>();
        // A vec3 is 12 bytes, so 65536 of them take 786,432 bytes.
        mesh->data.vertices.assign(65536, glm::vec3(0));  // 0.75 MB
        auto clip = eng::AudioClip::silent(1.0f, 22050);

        const auto now = vp::memoryReport();
        EXPECT_EQ(now["textures"]["count"].get<int>(), before["textures"]["count"].get<int>() + 1);
        EXPECT_NEAR(now["textures"]["pixelsMB"].get<double>() - before["textures"]["pixelsMB"].get<double>(), 1.0, 0.02);
        EXPECT_EQ(now["meshes"]["count"].get<int>(), before["meshes"]["count"].get<int>() + 1);
        EXPECT_NEAR(now["meshes"]["cpuMB"].get<double>() - before["meshes"]["cpuMB"].get<double>(), 0.75, 0.02);
        EXPECT_EQ(now["audio"]["clips"].get<int>(), before["audio"]["clips"].get<int>() + 1);
        EXPECT_GT(now["rssMB"].get<double>(), 0.0);
        // The resident size covers the whole process, so the game's own share can't exceed it.
        EXPECT_GE(now["rssMB"].get<double>(), now["gameMB"].get<double>());
    }
    // The inner scope has released the texture's last shared pointer, so the count must fall back.
    EXPECT_EQ(vp::memoryReport()["textures"]["count"], before["textures"]["count"]);
}
