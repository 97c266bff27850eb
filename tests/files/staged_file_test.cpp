/*
 * Exercises the staged writing of an output file against a real temporary folder. A StagedFile is
 * built for a target or a FreshName, a test writes to its path(), and commit() puts the result
 * under the final name; dropping the object without a commit must remove what was staged. Refusals
 * arrive as FileError, from the constructor for what is there at the start and from commit() for
 * what appears later. Many checks list the whole folder after the object's scope has ended,
 * because the destructor is part of what is tested. Withdrawing a placed file, file identity and
 * the path shown to users are covered at the end.
 */
#include "files/staged_file.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

namespace fs = std::filesystem;
using tavimo::files::Existing;
using tavimo::files::FileError;
using tavimo::files::FreshName;
using tavimo::files::StagedFile;

namespace {

// Gives each test its own empty folder, so a listing of it holds only what that test and its
// StagedFile objects left there.
class StagedFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "tavimo-staged-XXXXXX").string();
        // mkdtemp overwrites the six X characters in place, which is why the pattern is a mutable
        // string and is copied to m_folder only afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
    }
    void TearDown() override { fs::remove_all(m_folder); }

    std::string at(const std::string& name) const { return (m_folder / name).string(); }

    static void write(const std::string& path, const std::string& text)
    {
        // The temporary stream is closed at the end of this statement, so the text is on file
        // before the next step reads, renames or commits it. An existing file is truncated and
        // keeps its identity, which matters where a test needs a different file under the same
        // name.
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Lists one level only, folders and dot files included, so a staging folder left behind shows
    // up as an extra name. The set makes comparisons independent of the order in which the
    // directory is read.
    std::set<std::string> entries(const fs::path& folder) const
    {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }
    std::set<std::string> entries() const { return entries(m_folder); }

    fs::path m_folder;
};

TEST_F(StagedFileTest, WritesUnderAReservedNameAndPublishesOnCommit)
{
    const std::string target = at("result.tif");
    {
        StagedFile staged(target, Existing::Refuse);
        // Reserved, not created: the writer creates the file itself.
        EXPECT_FALSE(fs::exists(staged.path()));
        // The staged file already has its final name, so it is the folder around it that keeps it
        // apart from the target.
        EXPECT_EQ(fs::path(staged.path()).filename(), "result.tif");
        write(staged.path(), "new");
        // A sidecar written beside the staged file is not published: the listing after the scope
        // holds result.tif alone.
        write(staged.path() + ".aux.xml", "derived");
        EXPECT_FALSE(fs::exists(target));
        EXPECT_EQ(staged.commit(), target);
    }
    EXPECT_EQ(read(target), "new");
    EXPECT_EQ(entries(), std::set<std::string>{"result.tif"});
}

TEST_F(StagedFileTest, LeavesNothingWhenDroppedUncommitted)
{
    {
        StagedFile staged(at("result.tif"), Existing::Replace);
        write(staged.path(), "half");
        write(staged.path() + ".ovr", "half");
    }
    EXPECT_TRUE(entries().empty());
}

TEST_F(StagedFileTest, ReplacesARegularFileAndItsSidecarsOnlyWhenAllowed)
{
    const std::string target = at("result.tif");
    write(target, "old");
    write(target + ".aux.xml", "old statistics");
    try {
        // Refuse is decided in the constructor, before any work is spent on writing a result that
        // could not be placed.
        StagedFile refused(target, Existing::Refuse);
        FAIL() << "an existing file was accepted";
    } catch (const FileError& error) {
        EXPECT_STREQ(
            error.what(),
            ("The output file " + target + " already exists; choose another name or allow it to be replaced.").c_str());
    }
    {
        StagedFile staged(target, Existing::Replace);
        write(staged.path(), "new");
        staged.commit();
        // Read while the object is still alive: the new content is in place when commit() returns,
        // not only after the destructor. The old .aux.xml must be gone too, as the listing below
        // shows.
        EXPECT_EQ(read(target), "new");
    }
    EXPECT_EQ(entries(), std::set<std::string>{"result.tif"});
}

// A sidecar is part of its raster even when the raster is gone: GDAL would read a stale
// one's georeferencing and statistics as the new file's, and it may be a file of the user's.
TEST_F(StagedFileTest, ASidecarWithoutItsRasterCountsAsTheTarget)
{
    const std::string target = at("result.tif");
    for (const std::string suffix : {".aux.xml", ".ovr"}) {
        SCOPED_TRACE(suffix);
        write(target + suffix, "the user's");
        try {
            StagedFile refused(target, Existing::Refuse);
            FAIL() << "a target with a sidecar was accepted";
        } catch (const FileError& error) {
            EXPECT_EQ(std::string(error.what()), "The output file " + target + " does not exist, but " + target +
                                                     suffix +
                                                     " lies beside it, which GDAL would read as part of the new "
                                                     "file; remove it, choose another name or allow it to be "
                                                     "replaced.");
        }
        // The refusal must not have touched the sidecar; only the explicit Replace that follows
        // may remove it.
        EXPECT_EQ(read(target + suffix), "the user's");
        {
            StagedFile staged(target, Existing::Replace);
            write(staged.path(), "new");
            staged.commit();
        }
        EXPECT_EQ(entries(), std::set<std::string>{"result.tif"}) << "the stale sidecar went with the replacement";
        // Clears the published raster so that the next suffix again starts with a sidecar and no
        // raster, rather than with an existing target.
        fs::remove(target);
    }
    // One that appears while the result is written stays, and the result is not published.
    {
        // Nothing is in the folder at this point, so the constructor accepts the target; the
        // sidecar written below can only be noticed by a second check in commit().
        StagedFile staged(target, Existing::Refuse);
        write(staged.path(), "new");
        write(target + ".aux.xml", "appeared");
        try {
            staged.commit();
            FAIL() << "published beside a sidecar that appeared meanwhile";
        } catch (const FileError& error) {
            EXPECT_EQ(std::string(error.what()), "The file " + target +
                                                     ".aux.xml, which GDAL would read as part of "
                                                     "the output file " +
                                                     target +
                                                     ", appeared while the result was written; it was left as it "
                                                     "is: choose another name.");
        }
    }
    // The listing also shows that the failed commit left neither a raster nor its staging once the
    // object was gone.
    EXPECT_EQ(entries(), std::set<std::string>{"result.tif.aux.xml"});
    EXPECT_EQ(read(target + ".aux.xml"), "appeared");
}

TEST_F(StagedFileTest, ReplacingASymlinkReplacesTheLinkNotWhatItPointsTo)
{
    const std::string kept = at("kept.tif");
    write(kept, "kept");
    // A link that leads to a regular file is accepted as a target, and the commit then takes over
    // the link's own name. Writing through the link instead would have changed kept.tif.
    fs::create_symlink(kept, at("link.tif"));
    {
        StagedFile staged(at("link.tif"), Existing::Replace);
        write(staged.path(), "new");
        staged.commit();
    }
    EXPECT_FALSE(fs::is_symlink(at("link.tif")));
    EXPECT_EQ(read(at("link.tif")), "new");
    EXPECT_EQ(read(kept), "kept");
}

TEST_F(StagedFileTest, NeverReplacesWhatIsNotARegularFile)
{
    fs::create_directory(at("folder.tif"));
    ASSERT_EQ(::mkfifo(at("fifo.tif").c_str(), 0600), 0);
    // The kind is judged by what the link leads to: this one is reported as a FIFO, while a link
    // to a regular file can be replaced.
    fs::create_symlink(at("fifo.tif"), at("link-to-fifo.tif"));
    const struct {
        std::string target;
        std::string kind;
    } cases[] = {
        {at("folder.tif"), "a folder"},
        {at("fifo.tif"), "a FIFO (named pipe)"},
        {at("link-to-fifo.tif"), "a FIFO (named pipe)"},
        {"/dev/null", "a device"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.target);
        // Both modes must give the same message, so under Refuse the kind of the target takes
        // precedence over the plain "already exists".
        for (const Existing existing : {Existing::Refuse, Existing::Replace}) {
            try {
                StagedFile staged(row.target, existing);
                ADD_FAILURE() << "accepted";
            } catch (const FileError& error) {
                EXPECT_STREQ(error.what(), ("The output file " + row.target + " is " + row.kind +
                                            ", not a regular file, and is never replaced; choose another output file.")
                                               .c_str());
            }
        }
    }
    // With enough rights a rename could put a regular file in place of /dev/null, so the test
    // confirms that it is still a character device.
    struct stat status {};
    ASSERT_EQ(::stat("/dev/null", &status), 0);
    EXPECT_TRUE(S_ISCHR(status.st_mode));
    EXPECT_EQ(entries(), (std::set<std::string>{"fifo.tif", "folder.tif", "link-to-fifo.tif"}));
}

TEST_F(StagedFileTest, LeavesAFileThatAppearedMeanwhileAlone)
{
    const std::string target = at("result.tif");
    // The target is free when the object is built and taken before the commit, so Refuse has to
    // hold at the moment of placing as well.
    StagedFile staged(target, Existing::Refuse);
    write(staged.path(), "new");
    write(target, "someone else's");
    try {
        staged.commit();
        FAIL() << "committed over a file that appeared";
    } catch (const FileError& error) {
        EXPECT_STREQ(error.what(),
                     ("The output file " + target +
                      " appeared while the result was written; it was left as it is: choose another name.")
                         .c_str());
    }
    EXPECT_EQ(read(target), "someone else's");
}

TEST_F(StagedFileTest, FreshNameSkipsTakenNamesAndNamesWithSidecars)
{
    // Number 1 is taken by a raster and number 2 only by a sidecar, which GDAL would attach to a
    // new ahpResult2.tif; the first usable name is therefore ahpResult3.tif.
    write(at("ahpResult1.tif"), "first");
    write(at("ahpResult2.tif.aux.xml"), "statistics of a removed result");
    StagedFile staged(FreshName{m_folder.string(), "ahpResult", ".tif"});
    write(staged.path(), "third");
    EXPECT_EQ(staged.commit(), at("ahpResult3.tif"));
    EXPECT_EQ(read(at("ahpResult3.tif")), "third");
}

TEST_F(StagedFileTest, FreshNameStartsAtTheFirstNumberGiven)
{
    write(at("ahpResult3.tif"), "taken");
    // The search starts at 3, finds it taken and moves on to 4. Number 1 is free but lies below
    // the start, so it must stay unused.
    StagedFile staged(FreshName{m_folder.string(), "ahpResult", ".tif", 3});
    write(staged.path(), "fourth");
    EXPECT_EQ(staged.commit(), at("ahpResult4.tif"));
    EXPECT_FALSE(fs::exists(at("ahpResult1.tif")));
}

TEST_F(StagedFileTest, RemovesTheStagingOfADeadRunButNotOfALiveOne)
{
    const std::string target = at("result.tif");
    // A real process has to die here: SIGKILL runs no destructor, so the child's staging stays
    // behind just as after a crash.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        StagedFile staged(target, Existing::Replace);
        write(staged.path(), "half-written by a run that is killed");
        ::kill(::getpid(), SIGKILL);
    }
    int status = 0;
    // Waiting for the child ensures that it is gone before the next StagedFile judges whether the
    // staging's owner still runs.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(entries().size(), 1u);
    // The name of the leftover is read from the folder, which holds just that one entry, so the
    // test does not depend on how staging folders are named.
    const std::string left = at(*entries().begin());

    // Kept alive to the end of the test, since the objects built below must find the staging of a
    // running owner.
    StagedFile live(target, Existing::Replace);
    EXPECT_EQ(live.leftoversRemoved(), std::vector<std::string>{left});
    EXPECT_FALSE(fs::exists(left));
    // A second run beside a live one leaves the live one's staging alone.
    StagedFile second(target, Existing::Replace);
    EXPECT_TRUE(second.leftoversRemoved().empty());
    EXPECT_TRUE(fs::exists(fs::path(live.path()).parent_path()));
    // Another target's staging is not this target's business.
    StagedFile other(at("result.tif.backup"), Existing::Replace);
    // Both target names begin with result.tif, so a loose comparison of names could mix up their
    // staging.
    EXPECT_TRUE(other.leftoversRemoved().empty());
    EXPECT_TRUE(fs::exists(fs::path(live.path()).parent_path()));
}

TEST_F(StagedFileTest, CleansUpInsideAnOutputFolderThatWasRenamed)
{
    fs::create_directory(m_folder / "out");
    {
        StagedFile staged((m_folder / "out" / "result.tif").string(), Existing::Refuse);
        write(staged.path(), "half");
        // The destructor runs after this rename, when the path the object was built with no longer
        // exists. Cleaning up by that path would leave the half-written file in the moved folder.
        fs::rename(m_folder / "out", m_folder / "moved");
    }
    EXPECT_TRUE(entries(m_folder / "moved").empty());
}

// A placed file taken back goes from the folder it was placed in, wherever that folder went,
// and only while its name still holds it; nothing is taken back before a commit.
TEST_F(StagedFileTest, WithdrawTakesBackOnlyThePlacedFileFromWhereItsFolderWent)
{
    struct Row {
        const char* what;
        bool commit;
        bool moveFolder;
        bool replaceFile;
        bool withdrawn;
    };
    for (const Row& row : {Row{"in place", true, false, false, true}, Row{"folder moved", true, true, false, true},
                           Row{"name taken by another file", true, false, true, false},
                           Row{"not committed", false, false, false, false}}) {
        SCOPED_TRACE(row.what);
        // Rows share these folder names, so whatever the previous row left is removed first.
        fs::remove_all(m_folder / "out");
        fs::remove_all(m_folder / "moved");
        fs::create_directory(m_folder / "out");
        StagedFile staged((m_folder / "out" / "result.tif").string(), Existing::Refuse);
        write(staged.path(), "ours");
        if (row.commit) {
            staged.commit();
        }
        // The folder where the placed file is now, which after a move differs from the one the
        // object was given.
        const fs::path folder = row.moveFolder ? m_folder / "moved" : m_folder / "out";
        if (row.moveFolder) {
            fs::rename(m_folder / "out", folder);
            // Someone's new folder at the old path, with a file of the output's name.
            fs::create_directory(m_folder / "out");
            write(at("out/result.tif"), "theirs");
        }
        if (row.replaceFile) {
            write((folder / "theirs.tif").string(), "theirs");
            // The rename puts a different file under the name. Writing into result.tif would have
            // kept the same file, which withdraw() could still take for its own.
            fs::rename(folder / "theirs.tif", folder / "result.tif");
        }
        EXPECT_EQ(staged.withdraw(), row.withdrawn);
        // With the name taken over, withdraw() returns false and the other file remains, so the
        // name exists; without a commit it also returns false, but nothing was ever placed.
        EXPECT_EQ(fs::exists(folder / "result.tif"), !row.withdrawn && row.commit);
        if (row.moveFolder) {
            EXPECT_EQ(read(at("out/result.tif")), "theirs");
        }
        if (row.replaceFile) {
            EXPECT_EQ(read((folder / "result.tif").string()), "theirs");
        }
    }
}

TEST_F(StagedFileTest, IdentityIgnoresTheSpelling)
{
    fs::create_directory(m_folder / "sub");
    write(at("input.tif"), "cells");
    // A hard link is a second name for the same file, so its identity must be equal although no
    // path clean-up could show that.
    fs::create_hard_link(at("input.tif"), at("hard.tif"));
    const auto identity = tavimo::files::identityOf(at("input.tif"));
    ASSERT_TRUE(identity);
    for (const std::string& spelling : {at("sub/../input.tif"), at("./hard.tif")}) {
        SCOPED_TRACE(spelling);
        EXPECT_EQ(tavimo::files::identityOf(spelling), identity);
    }
    // The same bytes as input.tif in a separate file: identity must not come from the contents.
    write(at("other.tif"), "cells");
    EXPECT_NE(tavimo::files::identityOf(at("other.tif")), identity);
    EXPECT_FALSE(tavimo::files::identityOf(at("missing.tif")));
}

} // namespace

// Messages name the file the user asked for, never the staging folder's.
TEST_F(StagedFileTest, AStagedPathIsShownAsItsTarget)
{
    const std::string target = at("result.tif");
    StagedFile staged(target, Existing::Refuse);
    EXPECT_NE(staged.path(), target);
    EXPECT_EQ(tavimo::files::shownPath(staged.path()), target);
    StagedFile fresh(FreshName{m_folder.string(), "suitability", ".tif"});
    // The shown name of a fresh output carries no number, only the stem and the extension.
    EXPECT_EQ(tavimo::files::shownPath(fresh.path()), at("suitability.tif"));
    // These must come back unchanged: a folder name ending in .part is not enough to count as
    // staging, and a bare name or the root has no staging folder to strip.
    for (const std::string& plain : {target, std::string("result.tif"), std::string("/vsimem/a.part/b.tif"),
                                     at(".part/x.tif"), std::string("/")}) {
        SCOPED_TRACE(plain);
        EXPECT_EQ(tavimo::files::shownPath(plain), plain);
    }
}
