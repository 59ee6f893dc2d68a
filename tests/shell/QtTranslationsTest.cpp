#include "shell/QtTranslations.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace palvina {
namespace {

// With Qt's Chinese texts installed, a question box offers "是"/"否" instead of Yes/No.
TEST(QtTranslationsTest, QuestionBoxButtonsSpeakChinese)
{
    ASSERT_TRUE(InstallChineseQtTexts(*QCoreApplication::instance()));
    QMessageBox box(QMessageBox::Question, QStringLiteral("确认"), QStringLiteral("删除？"),
                    QMessageBox::Yes | QMessageBox::No);
    EXPECT_TRUE(box.button(QMessageBox::Yes)->text().startsWith(QStringLiteral("是")))
        << box.button(QMessageBox::Yes)->text().toStdString();
    EXPECT_TRUE(box.button(QMessageBox::No)->text().startsWith(QStringLiteral("否")))
        << box.button(QMessageBox::No)->text().toStdString();
}

} // namespace
} // namespace palvina
