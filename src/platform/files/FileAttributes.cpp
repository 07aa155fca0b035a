// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/files/FileAttributes.h"

#include <endian.h>
#include <linux/posix_acl.h>
#include <linux/posix_acl_xattr.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gibbetry {

namespace {

constexpr const char* kAccessAcl = "system.posix_acl_access";
constexpr mode_t kOwnerAndOthersBits = S_IRWXU | S_IRWXO;

struct Attribute {
  std::string name;
  std::string value;
};

// Reads what `read(buffer, size)` gives, asking its size first; it may grow between the calls.
int ReadSized(const std::function<ssize_t(char*, std::size_t)>& read, std::string& out) {
  for (;;) {
    const ssize_t size = read(nullptr, 0);
    if (size < 0) return errno;
    out.resize(static_cast<std::size_t>(size));
    const ssize_t got = read(out.data(), out.size());
    if (got >= 0) {
      out.resize(static_cast<std::size_t>(got));
      return 0;
    }
    if (errno != ERANGE) return errno;
  }
}

// Every extended attribute of the file that this user may read; a file system without them gives
// none.
int ReadAttributes(int fd, std::vector<Attribute>& attributes) {
  std::string names;
  const auto list = [fd](char* buffer, std::size_t size) { return ::flistxattr(fd, buffer, size); };
  if (const int failure = ReadSized(list, names); failure != 0) return failure == ENOTSUP ? 0 : failure;
  for (std::size_t start = 0; start < names.size();) {
    std::string name(names.c_str() + start);
    start += name.size() + 1;
    std::string value;
    const int failure =
        ReadSized([&](char* buffer, std::size_t size) { return ::fgetxattr(fd, name.c_str(), buffer, size); }, value);
    if (failure == ENODATA) continue;  // removed meanwhile
    if (failure != 0) return failure;
    attributes.push_back({std::move(name), std::move(value)});
  }
  return 0;
}

// Hands each entry of an access ACL, as the kernel stores it (a version, then entries of a tag,
// permissions and an id, little-endian), to `visit`, and keeps what it did to the permissions;
// false for anything not of that form.
bool ForEachAclEntry(std::string& acl, const std::function<void(unsigned tag, mode_t& permissions)>& visit) {
  posix_acl_xattr_header header{};
  constexpr std::size_t kEntrySize = sizeof(posix_acl_xattr_entry);
  if (acl.size() < sizeof header || (acl.size() - sizeof header) % kEntrySize != 0) return false;
  std::memcpy(&header, acl.data(), sizeof header);
  if (le32toh(header.a_version) != POSIX_ACL_XATTR_VERSION) return false;
  for (std::size_t at = sizeof header; at < acl.size(); at += kEntrySize) {
    posix_acl_xattr_entry entry{};
    std::memcpy(&entry, acl.data() + at, kEntrySize);
    mode_t permissions = le16toh(entry.e_perm);
    visit(le16toh(entry.e_tag), permissions);
    entry.e_perm = htole16(static_cast<std::uint16_t>(permissions));
    std::memcpy(acl.data() + at, &entry, kEntrySize);
  }
  return true;
}

// The new file is given the old one's owner and group where this user may give them: the
// superuser may give both, any other user a group of their own. Otherwise it is this user's, as
// any new file is. True when the group was given.
bool KeepOwnerWherePossible(int fd, const struct stat& old) {
  return ::fchown(fd, old.st_uid, old.st_gid) == 0 || ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0;
}

}  // namespace

int KeepAttributes(int fd, int old_fd, const struct stat& old) {
  // The owner first, since its change may clear the set-id bits.
  const bool group_kept = KeepOwnerWherePossible(fd, old);
  std::vector<Attribute> attributes;
  if (const int failure = ReadAttributes(old_fd, attributes); failure != 0) return failure;
  const auto acl_at = std::find_if(attributes.begin(), attributes.end(),
                                   [](const Attribute& attribute) { return attribute.name == kAccessAcl; });
  std::string* const acl = acl_at != attributes.end() ? &acl_at->value : nullptr;

  // What the owning group may do: with an ACL, its group entry as far as the mask lets it.
  mode_t group = (old.st_mode >> 3) & 7;
  const mode_t others = old.st_mode & 7;
  if (acl != nullptr) {
    std::optional<mode_t> group_entry, mask;
    if (!ForEachAclEntry(*acl, [&](unsigned tag, mode_t& permissions) {
          if (tag == ACL_GROUP_OBJ) group_entry = permissions;
          if (tag == ACL_MASK) mask = permissions;
        }))
      return EINVAL;
    group = group_entry.value_or(0) & mask.value_or(7);
  }
  // The file's group is now another, whose members had only the others' rights.
  if (!group_kept) {
    group &= others;
    if (acl != nullptr)
      ForEachAclEntry(*acl, [&](unsigned tag, mode_t& permissions) {
        if (tag == ACL_GROUP_OBJ) permissions &= others;
      });
  }
  // The mode alone is then never wider than the old file's rights; a given ACL makes it its own.
  if (::fchmod(fd, (old.st_mode & kOwnerAndOthersBits) | (group << 3)) != 0) return errno;
  // An ACL that the new file took from the folder's default one goes where the old file had none.
  if (acl == nullptr && ::fremovexattr(fd, kAccessAcl) != 0 && errno != ENODATA && errno != ENOTSUP) return errno;
  for (const Attribute& attribute : attributes) {
    if (::fsetxattr(fd, attribute.name.c_str(), attribute.value.data(), attribute.value.size(), 0) == 0) continue;
    // An attribute this user, the security policy or the file system does not let the game give
    // is left out, as cp leaves it.
    if (errno != EPERM && errno != EACCES && errno != ENOTSUP) return errno;
  }
  return 0;
}

}  // namespace gibbetry
