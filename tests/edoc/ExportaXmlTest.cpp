// The XML of one note saved in a folder: NF-e by key, NFS-e by number, each inside the folder.
#include "EdocFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

class ExportaXml : public EdocFixture {};

QString conteudo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

TEST_F(ExportaXml, FileGoesInsideTheChosenFolder)
{
    nota(1, 604, "A");
    TF_eDoc *f = pronto();
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    ManagerEdocSimulator::Documento d;
    d.chave = QStringLiteral("17261211222333000181550010000006041000006047");
    d.situacao = QStringLiteral("AUTORIZADA");
    d.xml = QStringLiteral("<nfeProc>604</nfeProc>");
    sim.guardaDocumento(QString::fromLatin1(kCnpj), QStringLiteral("Grupo A"), d);
    f->exportarXmlNFe(d.chave, pasta.path(), 1);
    EXPECT_EQ(conteudo(pasta.path() + "/" + d.chave + ".xml"), d.xml);
    // NFS-e: named by the note's number, inside the folder (not beside it).
    f->TabSheetNFSe->SetTabVisible(true);
    f->PageControl1->SetActivePage(f->TabSheetNFSe);
    f->show();
    f->exportarXmlNFe(QString(), pasta.path(), 1);
    f->hide();
    EXPECT_TRUE(conteudo(pasta.path() + "/604.xml").contains("<Numero>604</Numero><Cidade>São Paulo</Cidade>"));
    EXPECT_FALSE(QFile::exists(pasta.path() + "604.xml"));
}

}  // namespace
