#pragma once
// Runs one test of this test program in a child process where Qt Multimedia has no
// back end (QT_MEDIA_BACKEND=none) and expects it to pass: making a media player there
// aborts the whole program, so such a case can only be watched from outside.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

#include "services/audio_backend.h"

namespace mvtest {

// `test` names the child side (a test that skips unless MORVANE_NO_BACKEND_CHILD is set).
inline void expect_child_passes_without_media_backend(const QString& test) {
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_MEDIA_BACKEND", "none");
  env.insert("MORVANE_NO_BACKEND_CHILD", "1");
  env.insert("QT_QPA_PLATFORM", "offscreen");
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=" + test});
  ASSERT_TRUE(child.waitForStarted(5000));
  ASSERT_TRUE(child.waitForFinished(60000));
  const QString out = QString::fromUtf8(child.readAll());
  EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << out.toStdString();
  EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
  EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.toStdString();
  EXPECT_FALSE(out.contains("SKIPPED")) << out.toStdString();
}

// Holds the media back end's next start until released (at the latest when the holder
// goes), as a warm-up of a first run that takes long: its warm-up is a process that
// runs while a file of the holder's is there. While held, nothing that waits for the
// back end may make a media player.
class HeldMediaBackend {
 public:
  HeldMediaBackend() {
    QFile(held_).open(QIODevice::WriteOnly);
    mv::restart_media_backend_for_tests(
        QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("while [ -e \"$1\" ]; do sleep 0.02; done"),
                                    QStringLiteral("sh"), held_});
  }
  ~HeldMediaBackend() { release(); }
  HeldMediaBackend(const HeldMediaBackend&) = delete;
  HeldMediaBackend& operator=(const HeldMediaBackend&) = delete;
  void release() { QFile::remove(held_); }

 private:
  QTemporaryDir dir_;
  QString held_ = dir_.filePath(QStringLiteral("held"));
};

}  // namespace mvtest
