// The built-in pictures of the e-mail window's and the account dialog's buttons (a skin may replace them).
#pragma once

#include <QPixmap>

namespace tulm::comm {

enum class MailPicture { Send, Cancel, Account, Ok };

// Send and Cancel are 80 x 30, Account 30 x 30, Ok 80 x 30.
QPixmap mailPicture(MailPicture which);

}  // namespace tulm::comm
