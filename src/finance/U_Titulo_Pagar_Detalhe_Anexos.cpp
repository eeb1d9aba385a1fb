// The "Anexos" page of the payable title editor, its attachment dialog, the incoming note's
// attachment dialog and the safe opening of a stored file.
#include "finance/U_Titulo_Pagar_Detalhe_Anexos.h"

#include "db/DatabaseError.h"
#include "db/UpdateSQL.h"
#include "framework/LimiteMemo.h"
#include "finance/U_Titulo_Pagar_Detalhe.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "vcl/Dialogs.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QMimeDatabase>
#include <QSet>

#include <cctype>
#include <tuple>

// The editor's page handlers at the end of this unit call through this pointer without testing it,
// so the dialog has to be created before any of them can run.
TF_Titulo_Pagar_Detalhe_Anexos *F_Titulo_Pagar_Detalhe_Anexos = nullptr;

namespace {

// A null dataset counts as not editing, so callers may pass a MainTable that is not set yet.
// Insert and edit both count, because field values can be written in either state.
bool editando(TDataSet *ds) { return ds && (ds->State() == TDataSetState::dsEdit || ds->State() == TDataSetState::dsInsert); }

// Shows the message and returns; it does not stop the caller. A check that must prevent a save has
// to call Abort() after it, as VerificaCamposAnexo does.
void recusa(const QString &texto) { MessageBox(texto, QStringLiteral("Erro"), MB_OK | MB_ICONERROR); }

// The copies written this run, removed when the program ends.
QSet<QString> &copias()
{
    // Built on first use, so it doesn't depend on the order in which static objects are
    // constructed. Being a set, it keeps one entry for a file opened several times under the same
    // name.
    static QSet<QString> lista;
    return lista;
}

// Runs from the Qt post routine that AbreAnexo registers, when the application object is
// destroyed. Clearing the set afterwards makes a second run do nothing.
void removeCopias()
{
    for (const QString &c : std::as_const(copias()))
        QFile::remove(c);
    copias().clear();
}

// The types an attachment may have, matched against the type its name gives. TipoAnexoPermitido
// also accepts types that inherit from one of these, except through text/plain, so adding a broad
// parent type here lets in its whole family.
const QStringList kPermitidos = {
    QStringLiteral("application/pdf"), QStringLiteral("image/png"), QStringLiteral("image/jpeg"), QStringLiteral("image/gif"),
    QStringLiteral("image/bmp"), QStringLiteral("image/tiff"), QStringLiteral("image/webp"), QStringLiteral("text/plain"), QStringLiteral("text/csv"),
    QStringLiteral("application/xml"), QStringLiteral("text/xml"), QStringLiteral("application/rtf"), QStringLiteral("application/msword"),
    QStringLiteral("application/vnd.ms-excel"), QStringLiteral("application/vnd.ms-powerpoint"),
    QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document"),
    QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"),
    QStringLiteral("application/vnd.openxmlformats-officedocument.presentationml.presentation"),
    QStringLiteral("application/vnd.oasis.opendocument.text"), QStringLiteral("application/vnd.oasis.opendocument.spreadsheet"),
    QStringLiteral("application/vnd.oasis.opendocument.presentation"),
};

// Types refused whether the name or the content reveals them. They are tested with inherits(), so
// a type derived from one of these is refused too.
const QStringList kProgramas = {
    QStringLiteral("application/x-executable"), QStringLiteral("application/x-sharedlib"), QStringLiteral("application/x-pie-executable"),
    QStringLiteral("application/x-msdownload"), QStringLiteral("application/x-ms-dos-executable"), QStringLiteral("application/x-dosexec"),
    QStringLiteral("application/x-shellscript"), QStringLiteral("text/x-shellscript"), QStringLiteral("application/x-desktop"),
    QStringLiteral("application/x-msi"), QStringLiteral("application/x-ms-shortcut"), QStringLiteral("application/x-bat"),
};

// Documents a viewer runs script from: web pages (of any suffix), pictures drawn in SVG, and office
// files that carry macros.
const QStringList kScriptaveis = {
    QStringLiteral("text/html"), QStringLiteral("application/xhtml+xml"), QStringLiteral("image/svg+xml"),
    QStringLiteral("image/svg+xml-compressed"),
};

// Tests one MIME type; the caller runs it on the type from the name and on the type from the
// content. Ancestors count as well as the type itself, so an unfamiliar subtype of a listed
// program or web page is still caught.
bool ehPrograma(const QMimeType &t)
{
    for (const QString &p : kProgramas + kScriptaveis)
        if (t.inherits(p))
            return true;
    // .docm, .xlsm, .pptm and their kin: "macroEnabled" in the type's name.
    for (const QString &nome : QStringList{t.name()} + t.aliases() + t.allAncestors())
        if (nome.contains(QLatin1String("macroenabled"), Qt::CaseInsensitive))
            return true;
    return false;
}

// The names of a zip package's parts, from its local and central headers (both carry them
// uncompressed, whatever the parts' compression).
QStringList partesZip(const QByteArray &conteudo)
{
    // No archive is unpacked: both header signatures are searched for through the raw bytes. The
    // same part normally appears twice, once per header, and a chance match inside compressed data
    // can add a meaningless name; the caller looks for particular names, so repeats do not matter.
    QStringList nomes;
    // Zip lengths are little-endian, low byte first: bytes 0B 00 give 11, and 00 01 give 256. The
    // casts through uchar keep bytes from 80 hex upwards from turning negative.
    const auto le16 = [&](qsizetype i) { return quint16(uchar(conteudo[i])) | quint16(uchar(conteudo[i + 1])) << 8; };
    // Each tuple holds a signature, the offset of the name's length and the offset of the name,
    // counted from the signature. A local header has them at 26 and 30, a central one at 28 and
    // 46. The signatures are given an explicit size of 4 bytes.
    for (const auto &[assinatura, tamanho, nome] : {std::tuple{QByteArray("PK\x03\x04", 4), 26, 30}, std::tuple{QByteArray("PK\x01\x02", 4), 28, 46}}) {
        // The bound on i + nome ensures that the whole fixed header is present before le16 reads
        // the length inside it. The next search starts 4 bytes on, just past the signature, so a
        // damaged length cannot make the scan skip a later header.
        for (qsizetype i = conteudo.indexOf(assinatura); i >= 0 && i + nome <= conteudo.size(); i = conteudo.indexOf(assinatura, i + 4)) {
            const qsizetype n = le16(i + tamanho);
            // The length comes from the file itself, so a name that would run past the end is
            // dropped. With a header at 100, a name offset of 30 and a length of 11, the content
            // must have at least 141 bytes.
            if (i + nome + n <= conteudo.size())
                nomes << QString::fromUtf8(conteudo.mid(i + nome, n));
        }
    }
    return nomes;
}

// An office package that carries a macro project: Word's and Excel's VBA part, OpenDocument's
// Basic libraries and its Scripts folder (Python, JavaScript, BeanShell).
bool pacoteComMacros(const QByteArray &conteudo)
{
    // Zip signatures begin with "PK"; other content is spared the search through its bytes.
    if (!conteudo.startsWith("PK"))
        return false;
    // Folder names are matched at the start of the path and vbaProject.bin at its end, so both
    // "word/vbaProject.bin" and "xl/vbaProject.bin" are found. Case is ignored.
    for (const QString &parte : partesZip(conteudo))
        if (parte.startsWith(QLatin1String("Basic/"), Qt::CaseInsensitive) || parte.startsWith(QLatin1String("Scripts/"), Qt::CaseInsensitive)
            || parte.endsWith(QLatin1String("vbaProject.bin"), Qt::CaseInsensitive))
            return true;
    return false;
}

// The content, whatever the name says: markup whose first element is a web page or an SVG
// picture, anything in their namespaces (a browser runs their script inside any XML), the
// openings a browser takes for HTML, and an office file holding a macro project.
bool conteudoScriptavel(const QByteArray &conteudo)
{
    // The markup tests use this lowercase copy, so "<SVG" and "<svg" are alike and the constants
    // compared with it must be lowercase. The macro names are searched in the original bytes,
    // which keep their case.
    const QByteArray texto = conteudo.toLower();
    for (const char *ns : {"http://www.w3.org/1999/xhtml", "http://www.w3.org/2000/svg"})
        if (texto.contains(ns))
            return true;
    // An OOXML package lists its parts' names uncompressed; a legacy office file names its
    // macro storage in UTF-16.
    if (conteudo.contains("vbaProject.bin") || conteudo.contains(QByteArray("_\0V\0B\0A\0_\0P\0R\0O\0J\0E\0C\0T\0", 24)) || pacoteComMacros(conteudo))
        return true;
    // A flat OpenDocument file holds its Basic modules in line.
    if (texto.contains("urn:oasis:names:tc:opendocument:xmlns:script:1.0") && (texto.contains("<ooo:library-embedded") || texto.contains("<script:module")))
        return true;
    // Skips the three bytes of a UTF-8 byte order mark, which would otherwise hide the first "<"
    // from the test after the loop.
    qsizetype i = texto.startsWith("\xef\xbb\xbf") ? 3 : 0;
    // Past the XML declaration, comments and a DOCTYPE other than HTML's, to the first element.
    while (i < texto.size()) {
        // The casts to unsigned char are required: std::isspace is undefined for negative values,
        // which bytes above 7F give where char is signed. The same holds for std::isalnum below.
        while (i < texto.size() && std::isspace(static_cast<unsigned char>(texto[i])))
            ++i;
        if (texto.mid(i, 4) == "<!--") {
            // A comment is skipped to its own "-->", since it may contain ">" or whole tags. If it
            // is never closed, i goes to the end and the content is reported as having no first
            // element.
            const qsizetype fim = texto.indexOf("-->", i + 4);
            i = fim < 0 ? texto.size() : fim + 3;
        } else if (texto.mid(i, 2) == "<?" || (texto.mid(i, 9) == "<!doctype" && !texto.mid(i + 9, 64).trimmed().startsWith("html"))) {
            // Each pass moves i past one construct, so the loop ends. For "<?xml
            // version='1.0'?><!-- x --><svg>" it passes the declaration, then the comment, and
            // stops at "<svg".
            const qsizetype fim = texto.indexOf('>', i + 2);
            i = fim < 0 ? texto.size() : fim + 1;
        } else {
            break;
        }
    }
    if (i >= texto.size() || texto[i] != '<')
        return false;
    // Reads the element's name up to the first character that cannot belong to it, such as a
    // space, ">" or "/". The "!" is accepted so that "<!doctype html>" yields "!doctype".
    qsizetype fim = i + 1;
    while (fim < texto.size() && (std::isalnum(static_cast<unsigned char>(texto[fim])) || texto[fim] == ':' || texto[fim] == '-' || texto[fim] == '!'))
        ++fim;
    // The namespace prefix is dropped before comparing, so "<x:script>" is judged as "script".
    QByteArray elemento = texto.mid(i + 1, fim - i - 1);
    if (const qsizetype dois = elemento.indexOf(':'); dois >= 0)
        elemento = elemento.mid(dois + 1);
    if (elemento == "!doctype")
        return true;  // only HTML's DOCTYPE gets here
    static const QList<QByteArray> kPaginas = {"html", "svg", "head", "body", "script", "iframe", "style", "title", "table", "a",
                                              "b", "p", "div", "font", "br", "h1", "img", "object", "embed", "frameset", "meta"};
    // The whole name has to match: "<b>" is refused, while "<book>" is not taken for "b" and
    // passes this test.
    return kPaginas.contains(elemento);
}

}  // namespace

// Lists the attachments related to an incoming note: the note's own, and those of titles tied to
// it directly, through its due dates or through a settlement. Column names come from the first
// SELECT, so every branch must keep the same seven columns in the same order. ID_ANEXO comes from
// two tables and identifies a row only together with TIPO.
QString SqlAnexosNotaEntrada()
{
    // Shared by the three title branches so that their columns cannot drift apart. The two NULLs
    // stand in the places of the note's attachment and note keys. The direct branch uses NOT
    // EXISTS to leave out titles that the due-date or settlement branch can bring, because UNION
    // ALL would keep the repeats.
    const QString titulos = QStringLiteral("SELECT 'T', 'Título' || ' - ' || T.NUMERO_TITULO, A.DESCRICAO, A.NOME_ARQUIVO, NULL, NULL, A.ID_TITULO_PAGAR_ANEXOS\n");
    return QStringLiteral("SELECT 'N' TIPO, 'Nota Entrada' ORIGEM, A.DESCRICAO, A.NOME_ARQUIVO, A.ID_NOTA_ENTRADA_ANEXOS, A.SEQUENCIAL_NOTA_ENTRADA,\n"
                          "       A.ID_NOTA_ENTRADA_ANEXOS ID_ANEXO\n"
                          "  FROM NOVRA_MAT.NOTA_ENTRADA_ANEXOS A WHERE A.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
                          "UNION ALL\n")
           + titulos
           + QStringLiteral("  FROM NOVRA_FIN.TITULO_PAGAR T JOIN NOVRA_FIN.TITULO_PAGAR_ANEXOS A ON A.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR\n"
                            " WHERE T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
                            "   AND NOT EXISTS (SELECT 1 FROM NOVRA_MAT.VENCIMENTOS_NOTA V WHERE V.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA)\n"
                            "   AND NOT EXISTS (SELECT 1 FROM NOVRA_PEC.ACERTO_FORMA_PAGAMENTO F WHERE F.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)\n"
                            "UNION ALL\n")
           + titulos
           + QStringLiteral("  FROM NOVRA_MAT.VENCIMENTOS_NOTA V JOIN NOVRA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = V.SEQUENCIAL_TITULO_PAGAR\n"
                            "  JOIN NOVRA_FIN.TITULO_PAGAR_ANEXOS A ON A.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR\n"
                            " WHERE V.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
                            "UNION ALL\n")
           + titulos
           + QStringLiteral("  FROM NOVRA_PEC.ACERTO_NOTA_FISCAL N JOIN NOVRA_PEC.ACERTO AC ON AC.ID_ACERTO = N.ID_ACERTO\n"
                            "  JOIN NOVRA_PEC.ACERTO_FORMA_PAGAMENTO F ON F.ID_ACERTO = AC.ID_ACERTO\n"
                            "  JOIN NOVRA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = F.SEQUENCIAL_TITULO_PAGAR\n"
                            "  JOIN NOVRA_FIN.TITULO_PAGAR_ANEXOS A ON A.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR\n"
                            " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA");
}

// Run before an attachment is stored. Abort() leaves by exception, so returning normally means
// both fields are filled. Text made only of spaces counts as empty, and the missing file is
// reported before the missing description.
void VerificaCamposAnexo(TDataSet *anexo)
{
    if (anexo->FieldByName(QStringLiteral("NOME_ARQUIVO"))->AsString().trimmed().isEmpty()) {
        recusa(QStringLiteral("OPERAÇÃO NÃO PERMITIDA! É Obrigatório anexar um arquivo. Por favor verifique."));
        Abort();
    }
    if (anexo->FieldByName(QStringLiteral("DESCRICAO"))->AsString().trimmed().isEmpty()) {
        recusa(QStringLiteral("OPERAÇÃO NÃO PERMITIDA! É Obrigatório informar a Descrição do Arquivo. Por favor verifique."));
        Abort();
    }
}

// Loads the whole file into memory. A file that cannot be opened raises an exception with the
// system's reason, while an empty file gives an empty array and no error.
QByteArray LeArquivoAnexo(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível ler o arquivo ") + caminho + QStringLiteral(": ") + f.errorString());
    return f.readAll();
}

// Decides whether AbreAnexo may open a file. The name must lead to a permitted type, and neither
// name nor content may look like a program or scriptable document. An unknown extension resolves
// to a generic binary type, which is not on the list, and is refused.
bool TipoAnexoPermitido(const QString &nomeArquivo, const QByteArray &conteudo)
{
    QMimeDatabase banco;
    // MatchExtension judges the name alone, without touching the disk; the content is judged
    // separately on the next line. An executable renamed to "nota.pdf" passes by its name and is
    // stopped by its content.
    const QMimeType peloNome = banco.mimeTypeForFile(nomeArquivo, QMimeDatabase::MatchExtension);
    const QMimeType peloConteudo = banco.mimeTypeForData(conteudo);
    // The refusals must come before the permitted list. SVG and XHTML inherit from
    // application/xml, and macro-enabled Office types from the plain ones, so the loop below would
    // accept them by inheritance.
    if (ehPrograma(peloNome) || ehPrograma(peloConteudo) || conteudoScriptavel(conteudo))
        return false;
    // Inheritance from text/plain is not enough, because many source and script types descend from
    // it. A ".c" file, whose type inherits text/plain, is refused, while a ".txt" file matches by
    // exact name.
    for (const QString &p : kPermitidos)
        if (peloNome.name() == p || (peloNome.inherits(p) && p != QLatin1String("text/plain")))
            return true;
    return peloNome.name() == QLatin1String("text/plain");
}

// Writes a stored attachment to the temporary folder and opens it with AbreArquivo. Returns the
// path of the copy, or an empty string when the file was refused; failure to create the copy
// raises an exception.
QString AbreAnexo(const QString &nomeArquivo, const QByteArray &conteudo)
{
    // Only the name part: the copy stays in the temporary folder.
    const QString base = QFileInfo(QString(nomeArquivo).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
    // An empty name, "." and ".." do not name a file within the folder. Backslashes were turned
    // into slashes first, since Qt treats them as ordinary characters outside Windows:
    // "C:\notas\a.pdf" becomes "a.pdf".
    if (base.isEmpty() || base == QLatin1String(".") || base == QLatin1String("..") || !TipoAnexoPermitido(base, conteudo)) {
        MessageBox(QStringLiteral("O arquivo \"") + base + QStringLiteral("\" não é de um tipo que possa ser aberto (PDF, imagem, texto ou documento de escritório)."),
                   QStringLiteral("Aviso"), MB_OK | MB_ICONWARNING);
        return QString();
    }
    const QString caminho = DiretorioTemporario() + base;
    // Drops a copy left by an earlier opening of the same name, so that the new one starts as a
    // fresh file. Attachments with the same name therefore share one path, and the latest opened
    // replaces the other.
    QFile::remove(caminho);
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly))
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo ") + caminho + QStringLiteral(": ") + f.errorString());
    f.write(conteudo);
    f.close();
    // Read and write for the user only; never executable.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The initializer of a static local runs once per process, so the cleanup is registered a
    // single time however many attachments are opened.
    static const bool removeAoSair = [] {
        qAddPostRoutine(removeCopias);
        return true;
    }();
    Q_UNUSED(removeAoSair);
    // Recorded before the viewer is launched, so the copy is still removed at exit if the launch
    // raises an exception.
    copias().insert(caminho);
    AbreArquivo(caminho);
    return caminho;
}

QString AbreAnexoGravado(const QString &tipo, const QVariant &id)
{
    // "N" reads the note's table and any other value the title's. The caller must pass the kind
    // that belongs to the id, because the same number may exist in both tables.
    auto q = NovaConsulta(tipo == QLatin1String("N")
                              ? QStringLiteral("SELECT NOME_ARQUIVO, ARQUIVO FROM NOVRA_MAT.NOTA_ENTRADA_ANEXOS WHERE ID_NOTA_ENTRADA_ANEXOS = :ID")
                              : QStringLiteral("SELECT NOME_ARQUIVO, ARQUIVO FROM NOVRA_FIN.TITULO_PAGAR_ANEXOS WHERE ID_TITULO_PAGAR_ANEXOS = :ID"));
    q->ParamByName(QStringLiteral("ID"))->SetValue(id);
    q->Open();
    // A row that no longer exists gives an empty string without a message, the same result as a
    // refused type.
    if (q->IsEmpty())
        return QString();
    return AbreAnexo(q->FieldByName(QStringLiteral("NOME_ARQUIVO"))->AsString(), q->FieldByName(QStringLiteral("ARQUIVO"))->Value().toByteArray());
}

// Builds the controls shared by attachment dialogs. The derived form supplies the object names of
// the button and the memo, then wires the button's click itself; until it does, neither the button
// nor F3 picks a file.
TF_Anexo_Detalhe::TF_Anexo_Detalhe(QWidget *owner, const char *nomeBotao, const char *nomeDescricao) : TF_DetailGrid5(owner)
{
    auto *g = new QGridLayout(Panel_Client);
    g->addWidget(new TLabel(Panel_Client, QStringLiteral("Arquivo")), 0, 0);
    edtArquivo = new TDBEdit(Panel_Client);
    edtArquivo->setObjectName(QStringLiteral("edtArquivo"));
    // The name cannot be typed: it is filled by escolheArquivo, which keeps NOME_ARQUIVO in step
    // with the file actually chosen.
    edtArquivo->SetReadOnly(true);
    QFont negrito = edtArquivo->font();
    negrito.setBold(true);
    edtArquivo->setFont(negrito);
    g->addWidget(edtArquivo, 0, 1);
    m_botaoArquivo = new TSpeedButton(Panel_Client, QStringLiteral("..."));
    m_botaoArquivo->setObjectName(QString::fromLatin1(nomeBotao));
    m_botaoArquivo->setToolTip(QStringLiteral("Anexar arquivo"));
    g->addWidget(m_botaoArquivo, 0, 2);
    g->addWidget(new TLabel(Panel_Client, QStringLiteral("Descrição")), 1, 0);
    m_descricao = new TDBMemo(Panel_Client);
    m_descricao->setObjectName(QString::fromLatin1(nomeDescricao));
    g->addWidget(m_descricao, 1, 1, 1, 2);
    LimitaMemo(m_descricao, 250);
    edtArquivo->OnKeyDown = [this](QObject *, int &key, Qt::KeyboardModifiers) {
        if (key == VK_F3 && m_botaoArquivo->isEnabled()) {
            // Zeroing the key marks it as handled, so F3 gets no further processing after opening
            // the file picker.
            key = 0;
            m_botaoArquivo->Click();
        }
    };
    FirstTabField = edtArquivo;
}

void TF_Anexo_Detalhe::LigaDados(TDataSource *fonte)
{
    edtArquivo->SetDataSource(fonte);
    edtArquivo->SetDataField(QStringLiteral("NOME_ARQUIVO"));
    m_descricao->SetDataSource(fonte);
    m_descricao->SetDataField(QStringLiteral("DESCRICAO"));
}

void TF_Anexo_Detalhe::escolheArquivo()
{
    FocaControle(edtArquivo);
    const QString arquivo = OpenFileDialog(QStringLiteral("Anexar arquivo"), QStringLiteral("Todos (*.*)|*.*"));
    // The state is tested after the picker closes. Cancelling, or a dataset that is not in edit or
    // insert, leaves both the name and any earlier choice as they were.
    if (arquivo.isEmpty() || !editando(MainTable))
        return;
    // The full path stays in memory for the commit step, while the row receives only the file
    // name: "/docs/nota.pdf" is stored as "nota.pdf". The content is not read yet, so the file
    // must still be there when the record is saved.
    arquivoAnexado = arquivo;
    MainTable->FieldByName(QStringLiteral("NOME_ARQUIVO"))->SetAsString(QFileInfo(arquivo).fileName());
    FocaControle(m_descricao);
}

void TF_Anexo_Detalhe::FormShow()
{
    // Forgets a path left by an earlier showing that was cancelled; otherwise the next commit
    // would write that file into a different attachment.
    arquivoAnexado.clear();
    FocaControle(edtArquivo);
    TF_DetailGrid5::FormShow();
}

void TF_Anexo_Detalhe::B_NovoClick(QObject *sender)
{
    FocaControle(edtArquivo);
    TF_DetailGrid5::B_NovoClick(sender);
}

TF_Titulo_Pagar_Detalhe_Anexos::TF_Titulo_Pagar_Detalhe_Anexos(QWidget *owner) : TF_Anexo_Detalhe(owner, "b_Arquivo", "memDescricao")
{
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe_Anexos"));
    SetCaption(QStringLiteral("Título Pagar Detalhe Anexos"));
    b_Arquivo = m_botaoArquivo;
    memDescricao = m_descricao;
    b_Arquivo->OnClick = [this](QObject *) { b_ArquivoClick(); };
}

void TF_Titulo_Pagar_Detalhe_Anexos::FormCreate()
{
    TF_Anexo_Detalhe::FormCreate();
    // Stores the file's content in a second step, after the row's other fields. An empty path
    // means that no new file was chosen, so editing just the description keeps the stored content.
    // Deletions skip it too.
    OnCommit = [this](bool excluindo) {
        if (excluindo || arquivoAnexado.isEmpty() || !MainTable)
            return;
        const QByteArray conteudo = LeArquivoAnexo(arquivoAnexado);
        auto q = NovaConsulta(QStringLiteral("UPDATE NOVRA_FIN.TITULO_PAGAR_ANEXOS SET ARQUIVO = :ARQUIVO WHERE ID_TITULO_PAGAR_ANEXOS = :ID_TITULO_PAGAR_ANEXOS"));
        q->ParamByName(QStringLiteral("ARQUIVO"))->SetAsBlob(conteudo);
        // The update finds its row by this key, so the attachment must already be stored with its
        // ID when the callback runs.
        q->ParamByName(QStringLiteral("ID_TITULO_PAGAR_ANEXOS"))->SetValue(MainTable->FieldByName(QStringLiteral("ID_TITULO_PAGAR_ANEXOS"))->Value());
        q->ExecSQL();
        // Cleared only after the update succeeds, so that a later commit in the same showing does
        // not write this file again. If reading or updating raises an exception, the path is kept.
        arquivoAnexado.clear();
    };
}

void TF_Titulo_Pagar_Detalhe_Anexos::b_ArquivoClick() { escolheArquivo(); }

void TF_Titulo_Pagar_Detalhe_Anexos::Grava()
{
    TDataSet *ds = MainTable;
    // A save can start while the memo still has the focus. Running its exit first lets the text
    // just typed reach DESCRICAO before the check below reads it.
    if (editando(ds) && memDescricao->hasFocus())
        memDescricao->DoExit(memDescricao);
    VerificaCamposAnexo(ds);
    TF_Anexo_Detalhe::Grava();
}

TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada(QWidget *owner) : TF_Single_Form(owner)
{
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada"));
    SetCaption(QStringLiteral("Titulo Pagar Detalhe Anexos Nota Entrada"));
    B_Sair->setToolTip(QStringLiteral("Sair da Tela"));
    Q_Anexos = NovaQuery(this, QStringLiteral("Q_Anexos"), SqlAnexosNotaEntrada());
    DS_Anexos = new TDataSource(this);
    DS_Anexos->SetDataSet(Q_Anexos);
    auto *g = new QGridLayout(Panel_Client);
    GridAnexos = new TDBGrid(Panel_Client);
    GridAnexos->setObjectName(QStringLiteral("GridAnexos"));
    GridAnexos->SetDataSource(DS_Anexos);
    GridAnexos->SetReadOnly(true);
    GridAnexos->AddColumn(QStringLiteral("ORIGEM"), QStringLiteral("Origem"), 160);
    GridAnexos->AddColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 300);
    GridAnexos->AddColumn(QStringLiteral("NOME_ARQUIVO"), QStringLiteral("Arquivo"), 200);
    g->addWidget(GridAnexos, 0, 0);
    connect(GridAnexos, &QAbstractItemView::clicked, this, [this](const QModelIndex &i) {
        // Column 2 is the file name, by the order of the AddColumn calls above; reordering them
        // means changing this number. The attachment opened is the dataset's current row, not one
        // looked up from the clicked index.
        if (i.column() == 2 && Q_Anexos->Active() && !Q_Anexos->IsEmpty())
            AbreAnexoGravado(Q_Anexos->FieldByName(QStringLiteral("TIPO"))->AsString(), Q_Anexos->FieldByName(QStringLiteral("ID_ANEXO"))->Value());
    });
}

// Loads the note's attachments and tells the caller whether there are any; showing the form is
// left to the caller. The query is closed first so that it runs again with the new parameter.
bool TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::Abre(const QVariant &sequencialNotaEntrada)
{
    Q_Anexos->Close();
    Q_Anexos->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetValue(sequencialNotaEntrada);
    Q_Anexos->Open();
    return !Q_Anexos->IsEmpty();
}

// ---- the editor's page

void TF_Titulo_Pagar_Detalhe::AbreAnexos()
{
    // Closing and reopening makes the grid show what is stored for the current title. The add and
    // delete handlers finish with this call.
    Q_Anexos->Close();
    Q_Anexos->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->SetValue(MainTable->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value());
    Q_Anexos->Open();
}

void TF_Titulo_Pagar_Detalhe::b_adiciona_anexoClick()
{
    TQuery *t = MainTable;
    if (b_adiciona_anexo->isEnabled() && editando(t)) {
        if (Contexto.utiliza_devolucao == 1) {
            // An attachment refers to its title, so a title still being inserted is stored first.
            // Post alone leaves the row in the update cache; ApplyUpdates sends it and
            // CommitUpdates empties the cache. Edit then returns the title to the state the user
            // was working in.
            if (t->State() == TDataSetState::dsInsert) {
                t->Post();
                t->ApplyUpdates();
                t->CommitUpdates();
                t->Edit();
            }
            // In goods-return mode the row is appended and the dialog shown by hand, so MainTable
            // must be set before ShowModal. In the other mode NovoRegistro receives the query
            // instead.
            Q_Anexos->Append();
            F_Titulo_Pagar_Detalhe_Anexos->MainTable = Q_Anexos;
            F_Titulo_Pagar_Detalhe_Anexos->ShowModal();
        } else {
            if (t->State() == TDataSetState::dsInsert)
                Gravar(t);
            F_Titulo_Pagar_Detalhe_Anexos->NovoRegistro(Q_Anexos);
        }
    }
    // Reached even when the button was disabled or the title was not being edited. The title goes
    // back to edit state unless the incoming note is closed.
    if (!v_nota_entrada_fechado && !editando(t))
        t->Edit();
    AbreAnexos();
}

void TF_Titulo_Pagar_Detalhe::b_modifica_anexoClick()
{
    if (!b_modifica_anexo->isEnabled() || Q_Anexos->IsEmpty())
        return;
    TQuery *t = MainTable;
    // Only a title being inserted needs storing here. Unlike the add handler, this one does not
    // require the title to be in edit state and does not reload the list afterwards.
    if (t->State() == TDataSetState::dsInsert) {
        if (Contexto.utiliza_devolucao == 1) {
            t->Post();
            t->ApplyUpdates();
            t->CommitUpdates();
            t->Edit();
        } else {
            Gravar(t);
        }
    }
    if (Contexto.utiliza_devolucao == 1) {
        Q_Anexos->Edit();
        F_Titulo_Pagar_Detalhe_Anexos->MainTable = Q_Anexos;
        F_Titulo_Pagar_Detalhe_Anexos->ShowModal();
    } else {
        F_Titulo_Pagar_Detalhe_Anexos->AlteraRegistro(Q_Anexos);
    }
}

void TF_Titulo_Pagar_Detalhe::b_exclui_anexoClick()
{
    if (!b_exclui_anexo->isEnabled() || Q_Anexos->IsEmpty())
        return;
    // Goods-return mode deletes the current row directly from the dataset; otherwise the dialog's
    // own deletion routine does it. The list is read again in both cases.
    if (Contexto.utiliza_devolucao == 1)
        Q_Anexos->Delete();
    else
        F_Titulo_Pagar_Detalhe_Anexos->ExcluiRegistro(Q_Anexos, true, IDYES);
    AbreAnexos();
}
