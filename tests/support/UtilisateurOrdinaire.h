#pragma once
// Parts of tests about what an ordinary user may not read: the superuser reads everything,
// so when the tests run as root (in CI) that part runs in a child that gave up its rights.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#ifndef _WIN32
#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs corps as it is for an ordinary user; for the superuser, in a child process turned
// into "nobody", whose failures come back through its exit status (the child prints them).
inline void CommeUtilisateurOrdinaire(const std::function<void()>& corps) {
  if (::geteuid() != 0) {
    corps();
    return;
  }
  const passwd* personne = ::getpwnam("nobody");
  const uid_t uid = personne != nullptr ? personne->pw_uid : 65534;
  const gid_t gid = personne != nullptr ? personne->pw_gid : 65534;
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0 || ::geteuid() == 0) ::_exit(2);
    corps();
    std::fflush(nullptr);
    // _exit: the child must not run the destructors of the parent's fixtures
    ::_exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int etat = 0;
  ASSERT_EQ(::waitpid(pid, &etat, 0), pid);
  ASSERT_TRUE(WIFEXITED(etat)) << "the child ended on signal " << WTERMSIG(etat);
  EXPECT_NE(WEXITSTATUS(etat), 2) << "the child could not give up the superuser's rights";
  EXPECT_EQ(WEXITSTATUS(etat), 0) << "the part run as an ordinary user failed";
}
#endif
