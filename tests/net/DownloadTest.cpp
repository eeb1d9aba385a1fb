// Downloads of the document manager's files: only from its own host and port, over http or https,
// and only when the content is of the kind asked.
#include "net/Download.h"

#include <gtest/gtest.h>

namespace {

TEST(Download, OnlyTheServicesOwnHostAndPort)
{
    const QString servico = QStringLiteral("http://127.0.0.1:8089");
    EXPECT_TRUE(net::MesmaOrigem(QStringLiteral("http://127.0.0.1:8089/ManagerAPIWeb/nfe/pdf?ChaveNota=1"), servico));
    EXPECT_FALSE(net::MesmaOrigem(QStringLiteral("http://127.0.0.1:8090/ManagerAPIWeb/nfe/pdf"), servico));
    EXPECT_FALSE(net::MesmaOrigem(QStringLiteral("http://192.0.2.1:8089/ManagerAPIWeb/nfe/pdf"), servico));
    EXPECT_FALSE(net::MesmaOrigem(QStringLiteral("ftp://127.0.0.1:8089/x.pdf"), servico));
    EXPECT_FALSE(net::MesmaOrigem(QStringLiteral("http://user:pw@127.0.0.1:8089/x.pdf"), servico));
    EXPECT_FALSE(net::MesmaOrigem(QStringLiteral("file:///etc/passwd"), servico));
    // Default ports by scheme.
    EXPECT_TRUE(net::MesmaOrigem(QStringLiteral("https://edoc.local/x.pdf"), QStringLiteral("https://edoc.local:443")));
    EXPECT_FALSE(net::MesmaOrigem(QStringLiteral("http://edoc.local/x.pdf"), QStringLiteral("https://edoc.local")));
}

TEST(Download, ContentMustBeginAsItsKind)
{
    EXPECT_TRUE(net::ConteudoPdf(QByteArrayLiteral("%PDF-1.4\n...")));
    EXPECT_FALSE(net::ConteudoPdf(QByteArrayLiteral("<html>erro</html>")));
    EXPECT_TRUE(net::ConteudoXml(QByteArrayLiteral("\xEF\xBB\xBF  <?xml version=\"1.0\"?><a/>")));
    EXPECT_FALSE(net::ConteudoXml(QByteArrayLiteral("EXCEPTION,EspdMan,erro")));
}

}  // namespace
