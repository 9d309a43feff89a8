/*
 * Feeds a mount table, as text or as a file, to the drive listing and checks which mount points
 * come back. The result opens with the root, even for a table that lacks one or a file that cannot
 * be read. After it come the mounts a user would look for, decoded, without repeats and in byte
 * order.
 */
#include "engine/platform/logical_drives.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform_test_support.h"

namespace {

using Drives = std::vector<std::string>;

// A desktop's mount table as the kernel writes it, with the awkward entries a real one has.
constexpr const char* kMountTable =
    "overlay / overlay rw,relatime,lowerdir=/x 0 0\n"
    "proc /proc proc rw,nosuid,nodev,noexec,relatime 0 0\n"
    "sysfs /sys sysfs rw,nosuid,nodev,noexec,relatime 0 0\n"
    "tmpfs /run tmpfs rw,nosuid,nodev,size=1620340k,mode=755 0 0\n"
    "/dev/nvme0n1p2 / ext4 rw,relatime 0 0\n"
    "/dev/nvme0n1p1 /boot/efi vfat rw,relatime 0 0\n"
    "/dev/nvme0n1p3 /home ext4 rw,relatime 0 0\n"
    "/dev/sdb1 /media/ana/USB\\040Stick vfat rw,nosuid,nodev 0 0\n"
    "/dev/sdc1 /run/media/ana/Foto\\040Lama\\011Tab exfat rw 0 0\n"
    "/dev/sdd1 /mnt/backup ext4 rw 0 0\n"
    "/dev/sdd1 /mnt/backup ext4 rw 0 0\n"
    "tmpfs /mnt/ram tmpfs rw 0 0\n"
    "systemd-1 /media/auto autofs rw 0 0\n"
    "/dev/loop3 /snap/core22/1033 squashfs ro 0 0\n"
    "gvfsd-fuse /run/user/1000/gvfs fuse.gvfsd-fuse rw 0 0\n"
    "/dev/sde1 /mntx ext4 rw 0 0\n"
    "/dev/sdf1 /media/ana/back\\134slash ext4 rw 0 0\n"
    "/dev/sdg1 /media/ana/kept\\9as-is ext4 rw 0 0\n"
    "garbage-line-without-fields\n"
    "\n"
    "   \n"
    "/dev/sdh1 /mnt/windows ntfs3 rw 0 0";  // no final line break

TEST(LogicalDrivesTest, RootFirstThenTheUsersFileSystemsOnceEachInByteOrder) {
  // Both root entries become one, as do the two for /mnt/backup. Dropped are /boot/efi, the tmpfs
  // and autofs mounts under /mnt and /media, and /mntx, which merely begins like /mnt. Octal
  // escapes are decoded, so \040 becomes a blank and \134 a backslash, while \9 is not octal and
  // stays. USB sorts before back because uppercase letters have lower byte values.
  EXPECT_EQ(engine::DrivesFromMountTable(kMountTable), (Drives{
                                                            "/",
                                                            "/home",
                                                            "/media/ana/USB Stick",
                                                            "/media/ana/back\\slash",
                                                            "/media/ana/kept\\9as-is",
                                                            "/mnt/backup",
                                                            "/mnt/windows",
                                                            "/run/media/ana/Foto Lama\tTab",
                                                        }));
}

TEST(LogicalDrivesTest, ATableWithoutRootStillStartsAtRoot) {
  EXPECT_EQ(engine::DrivesFromMountTable(""), Drives{"/"});
  EXPECT_EQ(engine::DrivesFromMountTable("/dev/sdb1 /media/usb vfat rw 0 0\n"), (Drives{"/", "/media/usb"}));
}

TEST(LogicalDrivesTest, ReadsTheTableFileAndFallsBackToRootWhenItCannotBeRead) {
  platform_test::TempFolder folder;
  platform_test::WriteFile(folder / "mounts", kMountTable);
  EXPECT_EQ(engine::LogicalDrives(folder / "mounts").size(), 8u);

  // Starts after the good read, so the path can only have been logged by the failed one.
  platform_test::LogCapture log;
  EXPECT_EQ(engine::LogicalDrives(folder / "no-such-mounts"), Drives{"/"});
  EXPECT_TRUE(log.Contains((folder / "no-such-mounts").string()));
}

}  // namespace
