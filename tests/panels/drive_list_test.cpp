// Drive letters over volumes, the drive that holds a folder, and the free-space texts and unit cycles.
#include "panels/drive_list.h"

#include <gtest/gtest.h>

namespace tulm {
namespace {

using platform::Volume;

TEST(DriveLettering, RootIsCThenMountPointsInOrderWithoutNetworkShares) {
  const QList<Volume> vols = {{"/media/usb", "vfat", false}, {"/mnt/share", "nfs4", true}, {"/home", "ext4", false},
                              {"/", "ext4", false},          {"/boot", "ext4", false},     {"/home", "ext4", false}};
  const QList<Drive> drives = letterDrives(vols);
  QStringList captions;
  for (const Drive& d : drives) captions.append(d.caption());
  EXPECT_EQ(captions, QStringList({"C: /", "D: /boot", "E: /home", "F: /media/usb"}));
  // The same volumes in another order get the same letters.
  QList<Volume> shuffled(vols.rbegin(), vols.rend());
  EXPECT_EQ(letterDrives(shuffled).at(2).rootPath, "/home");

  // The deepest mount point wins; a name that merely starts like a mount point does not belong to it.
  const struct {
    const char* path;
    const char* caption;  // "" for no lettered drive
  } cases[] = {{"/", "C: /"},         {"/etc", "C: /"},    {"/home", "E: /home"}, {"/home/u/x", "E: /home"},
               {"/homework", "C: /"}, {"/mnt/share/a", ""}};
  for (const auto& c : cases) {
    const Drive* d = driveOf(c.path, drives, vols);
    EXPECT_EQ(d ? d->caption() : QString(), QString(c.caption)) << c.path;
  }
  ASSERT_NE(driveByCaption("e: /home", drives), nullptr);
  EXPECT_EQ(driveByCaption("E: /home", drives)->rootPath, "/home");
  EXPECT_EQ(driveByCaption(">>", drives), nullptr);
  EXPECT_EQ(driveByCaption("Q:", drives), nullptr);
}

TEST(DriveLettering, StopsAtZ) {
  QList<Volume> vols = {{"/", "ext4", false}};
  for (int i = 0; i < 30; ++i) vols.append({QString("/m%1").arg(i, 2, 10, QChar('0')), "ext4", false});
  const QList<Drive> drives = letterDrives(vols);
  ASSERT_EQ(drives.size(), 24);
  EXPECT_EQ(drives.last().letter, QChar('Z'));
}

TEST(DriveSizeText, UnitsTruncateAndUnreadableShowsZero) {
  const qint64 gib = 1LL << 30;
  const struct {
    qint64 free, total;
    int unit;
    const char* text;
  } cases[] = {
      {5 * gib + 1, 100 * gib, kMegabytes, "5120 MB z 102400 MB"},
      {5 * gib + 1, 100 * gib, kGigabytes, "5 GB z 100 GB"},
      {5 * gib + 1, 100 * gib, kKilobytes, "5242880 KB z 104857600 KB"},
      {(1LL << 20) - 1, 3 * gib / 2, kGigabytes, "0 GB z 1 GB"},
      {-1, -1, kMegabytes, "0 MB z 0 MB"},
      {-1, -1, kKilobytes, "0 KB z 0 KB"},
      {8000 * gib, 9000 * gib, kGigabytes, "8000 GB z 9000 GB"},
  };
  for (const auto& c : cases) EXPECT_EQ(driveSizeText(c.free, c.total, c.unit), QString(c.text));
}

TEST(DriveSizeText, LeftAndRightClickCycles) {
  EXPECT_EQ(nextSizeUnitLeft(kMegabytes), kGigabytes);
  EXPECT_EQ(nextSizeUnitLeft(kGigabytes), kKilobytes);
  EXPECT_EQ(nextSizeUnitLeft(kKilobytes), kMegabytes);
  EXPECT_EQ(nextSizeUnitRight(kMegabytes), kKilobytes);
  EXPECT_EQ(nextSizeUnitRight(kKilobytes), kGigabytes);
  EXPECT_EQ(nextSizeUnitRight(kGigabytes), kMegabytes);
}

}  // namespace
}  // namespace tulm
