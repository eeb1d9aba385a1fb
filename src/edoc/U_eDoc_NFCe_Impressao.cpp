// A coupon's document after authorisation: its DANFE printed by the way the point of sale
// prints, shown as PDF, e-mailed by the document manager, and its XML saved.
#include "edoc/U_eDoc.h"

#include "db/DatabaseError.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA_Controles.h"
#include "vcl/Dialogs.h"

#include <QFile>
#include <QRegularExpression>

namespace {

const QString kSeparador = QStringLiteral("----------------------------------------");

// A key as part of a file name: its letters and digits only.
QString nomeArquivoChave(const QString &chave)
{
    // Works on a copy because remove() edits in place. Slashes, dots and spaces go too, so the
    // result stays one name inside the temp directory: "12.34/AB" becomes "1234AB".
    QString nome = chave;
    nome.remove(QRegularExpression(QStringLiteral("[^0-9A-Za-z]")));
    return nome;
}

// A column of the coupon parameters, empty when the parameter row has no such column.
QString parametro(TDataSet *p, const char *coluna)
{
    if (!p || !p->Active() || p->IsEmpty())
        return QString();
    // FindField gives null for an unknown column, which ends up as the same empty string as a
    // missing row, so callers need only one isEmpty() test.
    TField *f = p->FindField(QString::fromLatin1(coluna));
    return f ? f->AsString() : QString();
}

}  // namespace

// The returned text is the manager's answer, and only the two reprint routes that print remotely
// ("E" and "P") give one; a blank key, the PDF routes and a first copy return an empty string. The
// first argument is ignored.
QString TF_eDoc::ImprimirNFe_NFCeManagerEdoc(const QString &, const QString &chave_acesso, TTipoEnvioNFCe TipoEnvio, const QString &TipoImpressao)
{
    const QString K = chave_acesso.trimmed();
    if (K.isEmpty())
        return QString();
    try {
        // The directory is joined without a separator, so it has to end in one. PreviewNFCe
        // rebuilds this same path to open the file; change both together.
        const QString arquivo = GetNomeDiretorioTemp() + nomeArquivoChave(K) + QStringLiteral(".pdf");
        const bool reimpressao = TipoImpressao == QLatin1String("R");
        // This route leaves before the coupon parameters are read, so FORMA_IMPRESSAO has no
        // effect on it. PreviewNFCe relies on that to get a PDF whatever the configured way of
        // printing.
        if (TipoEnvio != TTipoEnvioNFCe::teNFCE) {
            const QString endereco = managerGet(QStringLiteral("nfe/imprime?chavenota=") + CodificaURL(K) + QStringLiteral("&url=1&ModoImpressao=PDF"));
            baixarPDFManager(endereco, arquivo);
            if (m_abrirPdfCupom)
                AbreArquivo(arquivo);
            return QString();
        }
        TDataSet *p = parametrosCupom();
        // Trimmed and upper-cased, so " l" counts as "L". A missing parameter gives an empty text
        // that matches no branch, and nothing is printed.
        const QString forma = parametro(p, "FORMA_IMPRESSAO").trimmed().toUpper();
        if (forma == QLatin1String("E") && reimpressao) {
            const QString impressora = parametro(p, "NFCE_IMPRESSORA");
            // The printer is named only when one is configured. TextoLivre is already
            // percent-encoded, so it must not go through CodificaURL again.
            return managerGet(QStringLiteral("nfce/imprime?ChaveNota=") + CodificaURL(K) + QStringLiteral("&Url=0") + QStringLiteral("&ModoImpressao=impressora") +
                              (impressora.isEmpty() ? QString() : QStringLiteral("&Impressora=") + CodificaURL(impressora)) +
                              QStringLiteral("&quantidade=1&TextoLivre=SEGUNDA%20VIA"));
        }
        // Unlike "E" and "P", this way handles the first copy here as well; a reprint differs only
        // by the added second-copy text.
        if (forma == QLatin1String("L")) {
            const QString endereco = managerGet(QStringLiteral("nfce/imprime?chavenota=") + CodificaURL(K) + QStringLiteral("&url=1") +
                                                (reimpressao ? QStringLiteral("&TextoLivre=SEGUNDA%20VIA") : QString()));
            baixarPDFManager(endereco, arquivo);
            ImprimeArquivo(arquivo);
            return QString();
        }
        if (forma == QLatin1String("P") && reimpressao)
            return managerPost(QStringLiteral("printmanager"),
                               {QStringLiteral("chave=") + CodificaURL(K), QStringLiteral("Visao=Tspd") + QStringLiteral("NFCe"), QStringLiteral("sincronizadopm=0"),
                                QStringLiteral("cnpj=") + CodificaURL(parametro(p, "CNPJ")), QStringLiteral("grupo=") + CodificaURL(parametro(p, "EDOC_GRUPO"))});
        // With "E" the manager printed it when it authorised it.
        return QString();
    } catch (const std::exception &e) {
        // Only the message survives: whatever standard exception was raised below, the caller
        // receives an Exception with its text.
        throw Exception(QString::fromUtf8(e.what()));
    }
}

// Passes "R", so the coupon is treated as a second copy. The log calls pass coupon 0, which keeps
// these lines in the pane and out of the database.
void TF_eDoc::ImprimirNFCe(const QString &chave_acesso, TRichEdit *mmFita)
{
    RegistrarLogNFCe(kSeparador, mmFita, 0);
    RegistrarLogNFCe(QStringLiteral("  Imprimindo..."), mmFita, 0);
    ImprimirNFe_NFCeManagerEdoc(QString(), chave_acesso, TTipoEnvioNFCe::teNFCE, QStringLiteral("R"));
}

void TF_eDoc::PreviewNFCe(const QString &chave_acesso, TRichEdit *mmFita)
{
    RegistrarLogNFCe(kSeparador, mmFita, 0);
    RegistrarLogNFCe(QStringLiteral("  Gerando PDF..."), mmFita, 0);
    // The PDF route serves NFC-e keys as well; the file is opened once, here.
    m_abrirPdfCupom = false;
    try {
        ImprimirNFe_NFCeManagerEdoc(QString(), chave_acesso, TTipoEnvioNFCe::TeNFE, QStringLiteral("I"));
    } catch (...) {
        // The flag is a member that outlives this call. Without restoring it on failure too, later
        // PDF prints through ImprimirNFe_NFCeManagerEdoc would download the file and not open it.
        m_abrirPdfCupom = true;
        throw;
    }
    m_abrirPdfCupom = true;
    // The key is trimmed and filtered just as the print method does it, so both arrive at the same
    // file name.
    AbreArquivo(GetNomeDiretorioTemp() + nomeArquivoChave(chave_acesso.trimmed()) + QStringLiteral(".pdf"));
    RegistrarLogNFCe(kSeparador, mmFita, 0);
}

void TF_eDoc::requisitarEmailNFCe(const QString &destinatarios, const QString &chave, QString &resposta, TTipoEnvioNFCe tipo)
{
    const QString texto = QStringLiteral("EmailDestinatario=") + destinatarios + QStringLiteral("\r\n") + QStringLiteral("ChaveNota=") + chave;
    // The answer is stored in the caller's variable before validaException looks at it, so
    // EnviarEmailNFCe can still log it when the validation raises. Both fields are encoded as one
    // text, line break included.
    resposta = managerPost(tipoCupom(tipo) + QStringLiteral("/email"), {CodificaURL(texto)});
    validaException(resposta);
}

void TF_eDoc::EnviarEmailNFCe(double, const QString &Emails, const QString &Chave_Acesso, TRichEdit *mmFita, TTipoEnvioNFCe TipoEnvio)
{
    if (Emails.isEmpty())
        return;
    RegistrarLogNFCe(kSeparador, mmFita, 0);
    RegistrarLogNFCe(QStringLiteral("Enviando e-mail..."), mmFita, 0);
    QString resposta;
    // Captures by reference: resposta is still empty here and is read only when the lambda runs,
    // after the request.
    auto fecha = [&] {
        RegistrarLogNFCe(QStringLiteral("   ") + resposta, mmFita, 0);
        RegistrarLogNFCe(QStringLiteral("   E-mail enviado para: ") + Emails, mmFita, 0);
        RegistrarLogNFCe(kSeparador, mmFita, 0);
    };
    try {
        requisitarEmailNFCe(Emails, Chave_Acesso, resposta, TipoEnvio);
    } catch (...) {
        fecha();
        throw;
    }
    fecha();
}

void TF_eDoc::requisitarXMLNFCe(const QString &chave, TTipoEnvioNFCe tipo, QString &xml)
{
    const bool nfce = tipo == TTipoEnvioNFCe::teNFCE;
    // The filter accepts only authorised documents and sorts by descending handle. The plus signs
    // stand for spaces in the query string.
    const QString resposta =
        managerGet((nfce ? QStringLiteral("nfce/consulta?&Campos=xmldestinatario&Visao=TspdNFCe&Filtro=chave=")
                         : QStringLiteral("nfe/consulta?&Campos=xmldestinatario&Visao=TspdNFe&Filtro=chave=")) +
                   CodificaURL(chave) + QStringLiteral("+and+situacao=AUTORIZADA&Limite=100&Inicio=0&Ordem=handle%20desc"));
    // Validated before cleaning, so an answer rejected here raises instead of reaching the caller
    // as XML.
    validaException(resposta);
    xml = limparXMLRetorno(resposta);
}

void TF_eDoc::RecuperarXMLNFCe(const QString &chave_acesso, TRichEdit *mmFita, double id_Cupom, TTipoEnvioNFCe TipoEnvio)
{
    const QString chave = chave_acesso.trimmed();
    if (chave.isEmpty()) {
        RegistrarLogNFCe(QStringLiteral("Não existe chave gerada para recuperar o xml."), mmFita, 0);
        return;
    }
    RegistrarLogNFCe(kSeparador, mmFita, 0);
    RegistrarLogNFCe(QStringLiteral("Recuperando o xml..."), mmFita, 0);
    QString xml;
    requisitarXMLNFCe(chave, TipoEnvio, xml);
    if (!xml.trimmed().isEmpty()) {
        const QString arquivo = GetNomeDiretorioTemp() + nomeArquivoChave(chave) + QStringLiteral(".xml");
        QFile f(arquivo);
        // Truncate drops the longer tail of an earlier file for the same key. A failed open and a
        // negative write result both raise, before any success line is logged.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text) || f.write(xml.toUtf8()) < 0)
            throw Exception(QStringLiteral("Não foi possível gravar o arquivo ") + arquivo);
        // Closed first so that buffered text is on disk before the viewer may open the file.
        f.close();
        RegistrarLogNFCe(QStringLiteral("   Arquivo xml gerado em: ") + arquivo, mmFita, 0);
        // Format 'f' with no decimals keeps large ids readable: 1234567 would otherwise appear as
        // 1.23457e+06.
        if (MessageBox(QStringLiteral("Deseja visualizar o arquivo XML referente ao cupom nº ") + QString::number(id_Cupom, 'f', 0) + QStringLiteral("?"),
                       Caption(), MB_YESNO | MB_ICONQUESTION) == IDYES)
            AbreArquivo(arquivo);
    } else {
        RegistrarLogNFCe(QStringLiteral("  Não foi possível recuperar o xml."), mmFita, 0);
    }
    RegistrarLogNFCe(kSeparador, mmFita, 0);
}
