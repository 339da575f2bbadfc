// The data both programs read at run time: where it is found, how it is
// mapped, and the place table loaded from it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <string>

#include "core/places/place_search.h"
#include "platform/mapped_file.h"
#include "platform/place_table.h"
#include "platform/program_data.h"
#include "support/hang_guard.h"

namespace quillora::platform {
namespace {

namespace fs = std::filesystem;

class TempFolder {
 public:
  TempFolder() {
    // mkdtemp fills in the six X characters inside this array itself, so the array is read into
    // path_ only after the call; a failed call leaves path_ empty.
    char name[] = "/tmp/quillora-platform-XXXXXX";
    path_ = ::mkdtemp(name) ? name : "";
  }
  ~TempFolder() {
    // The error_code overload of remove_all reports failure instead of throwing, which a
    // destructor must not do.
    std::error_code error;
    fs::remove_all(path_, error);
  }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

TEST(MappedFile, MapsRegularFilesOnlyAndNeverBlocks) {
  TempFolder dir;
  std::ofstream(dir.file("table.txt")) << "Madrid\n";
  std::ofstream(dir.file("empty.txt")).flush();
  fs::create_directory(dir.file("folder"));
  // A named pipe is a case where opening can wait for a writer, so it tests that the mapping
  // refuses it without blocking.
  ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0600), 0);
  const struct {
    const char* name;
    bool open;
    std::string_view bytes;
    std::string_view error;
  } cases[] = {
      {"table.txt", true, "Madrid\n", ""},
      {"empty.txt", true, "", ""},
      {"missing.txt", false, "", "No such file or directory"},
      {"folder", false, "", "not a regular file"},
      {"pipe", false, "", "not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case is mapped on its own thread, so a blocked open ends the program through
    // EndIfStillRunning after ten seconds instead of stalling the suite.
    auto mapping = std::async(std::launch::async, [&] { return MappedFile(dir.file(c.name)); });
    testing::EndIfStillRunning(mapping, "mapping blocked");
    const MappedFile file = mapping.get();
    EXPECT_EQ(file.isOpen(), c.open);
    EXPECT_EQ(file.bytes(), c.bytes);
    EXPECT_EQ(file.error(), c.error);
  }
}

// Test programs live in the build tree, which keeps its data as the
// installation lays it out.
TEST(ProgramData, BuildTreeProgramsFindTheBuildsData) {
  const std::vector<std::string> folders = DataFolders();
  ASSERT_EQ(folders.size(), 2u) << "the installation's folder, then the build tree's";
  // The build tree's data folder sits two levels below the folder holding CMakeCache.txt.
  EXPECT_TRUE(fs::is_regular_file(fs::path(folders[1]).parent_path().parent_path() / "CMakeCache.txt"));
  EXPECT_EQ(fs::path(DataFile("places.txt")), fs::path(folders[1]) / "places.txt");
  // A name found in no folder falls back to folders[0].
  EXPECT_EQ(fs::path(DataFile("no such file")), fs::path(folders[0]) / "no such file")
      << "a missing file is named where the installation would have it";
}

TEST(PlaceTable, IsMappedNotCopied) {
  ASSERT_EQ(PlaceTableProblem(), "");
  const places::PlaceIndex& table = places::PlaceIndex::Builtin();
  EXPECT_GT(table.size(), 190000u);

  const MappedFile file(PlaceTableFile());
  ASSERT_TRUE(file.isOpen()) << file.error();
  const places::PlaceIndex over = places::PlaceIndex::OverBytes(file.bytes());
  // The copy owns its bytes while over reads the mapping in place; equal sizes show both parse the
  // same table.
  const places::PlaceIndex copy{std::string(file.bytes())};
  EXPECT_EQ(over.size(), copy.size());
  EXPECT_EQ(over.size(), table.size());
  const std::string_view bytes = file.bytes();
  // The last place's name lying inside the mapped range shows OverBytes keeps views into the file
  // rather than copies.
  const char* name = over.at(over.size() - 1).name.data();
  EXPECT_TRUE(name >= bytes.data() && name < bytes.data() + bytes.size()) << "the places point into the file";
}

}  // namespace
}  // namespace quillora::platform
