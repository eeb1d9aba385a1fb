// E-mail lines of the TX2 text, the log line of one answer of the service and small lookups of
// a note.
#include "edoc/U_eDoc.h"
#include "edoc/U_eDoc_LeituraTX2.h"
#include "edoc/U_eDoc_SQL.h"

#include "module/Rotinas.h"

#include <numeric>

namespace {

// A note's billing e-mails: its addressee's ("D") and its carrier's ("T"), with its number.
const char *const kEmailsNota =
    "SELECT /*PRG#4117*/ 'D' TIPO, EE.EMAIL, NF.NUMERO_DOCUMENTO\n"
    "  FROM NOVRA_NFE.NOTA_FISCAL NF\n"
    "  JOIN NOVRA_VEN.ENTIDADE_EMAIL EE ON EE.ID_ENTIDADE = NF.ID_ENTIDADE_DEST AND EE.TIPO_MAIL = 'FA'\n"
    " WHERE NF.ID_NOTA_FISCAL = :ID_NOTA\n"
    "UNION ALL\n"
    "SELECT 'T' TIPO, EE.EMAIL, NF.NUMERO_DOCUMENTO\n"
    "  FROM NOVRA_NFE.NOTA_FISCAL NF\n"
    "  JOIN NOVRA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = NF.SEQUENCIAL_TRANSPORTADORA\n"
    "  JOIN NOVRA_VEN.ENTIDADE_EMAIL EE ON EE.ID_ENTIDADE = T.ID_ENTIDADE AND EE.TIPO_MAIL = 'FA'\n"
    " WHERE NF.ID_NOTA_FISCAL = :ID_NOTA";

// The e-mails of rows `linhas` of a reading whose columns from `de` on are the note's statement's.
void emailsDasLinhas(const edoc_sql::Leitura &q, const std::vector<int> &linhas, int de, QString &destinatarios, QString &numero,
                     QString &transportadora)
{
    // The columns are read relative to de: type, address, number. With de 0 they are columns 0, 1
    // and 2; the batch reading has the note's key in front, so it passes 1 and they become 1, 2
    // and 3. A type other than D is taken as the carrier's.
    QStringList d, t;
    // Cleared because the loop may have no rows; a note without addresses then leaves all three
    // outputs empty. Otherwise the last row's number stays, which is the same in all rows of one
    // note.
    numero.clear();
    for (const int r : linhas) {
        (q.texto(r, de) == QLatin1String("D") ? d : t) << q.texto(r, de + 1);
        numero = q.texto(r, de + 2);
    }
    destinatarios = d.join(QLatin1Char(','));
    transportadora = t.join(QLatin1Char(','));
}

}  // namespace

// The same for a batch of notes ("(:LOTE)"), the note's key first; each note's addressee's
// e-mails, then its carrier's, each in the order they were registered.
QString edoc_sql::emailsLoteNFe()
{
    // The text is built once, on the first call, and kept for later ones. The replacements look
    // for literal pieces of kEmailsNota, so a change of wording or spacing there must be repeated
    // here.
    static const QString sql = [] {
        QString s = QString::fromLatin1(kEmailsNota);
        edoc_sql::troca(s, QLatin1StringView("SELECT /*PRG#4117*/ 'D' TIPO,"), QLatin1StringView("SELECT /*PRG#4117*/ NF.ID_NOTA_FISCAL NOTA_LOTE, 'D' TIPO,"));
        edoc_sql::troca(s, QLatin1StringView("SELECT 'T' TIPO,"), QLatin1StringView("SELECT NF.ID_NOTA_FISCAL, 'T' TIPO,"));
        // The count of 2 covers both halves of the UNION, which need matching columns. The order
        // column goes last so that type, address and number stay together right after the key,
        // where emailsDasLinhas expects them.
        edoc_sql::troca(s, QLatin1StringView("EE.EMAIL, NF.NUMERO_DOCUMENTO\n"), QLatin1StringView("EE.EMAIL, NF.NUMERO_DOCUMENTO, EE.ID_ENTIDADE_EMAIL ORDEM_LOTE\n"), 2);
        edoc_sql::troca(s, QLatin1StringView("NF.ID_NOTA_FISCAL = :ID_NOTA"), QLatin1StringView("NF.ID_NOTA_FISCAL IN (:LOTE)"), 2);
        // The positions refer to the widened columns: 1 is the note, 2 the type and 5 the
        // address's own id. D sorts before T, which puts the addressee's rows ahead of the
        // carrier's.
        return s + QLatin1String("\n ORDER BY 1, 2, 5");
    }();
    return sql;
}

void TF_eDoc::buscarEmailsNota(int id_nota, QString &destinatarios, QString &numero, QString &transportadora)
{
    // Read straight from the connection (the NF-e text of a batch's notes reads theirs together).
    const edoc_sql::Leitura q(QString::fromLatin1(kEmailsNota), {{QStringLiteral("ID_NOTA"), id_nota}});
    // The reading holds a single note, so all its rows are passed: three rows give the indexes 0,
    // 1 and 2.
    std::vector<int> linhas(size_t(q.linhas()));
    std::iota(linhas.begin(), linhas.end(), 0);
    emailsDasLinhas(q, linhas, 0, destinatarios, numero, transportadora);
}

namespace {

void incluiEmails(QStringList &tx2, const QString &destinatarios, const QString &transportadora)
{
    // The carrier is a blind copy only when there is an addressee to write to. If only the carrier
    // has addresses, they move into EmailDestinatario, and if neither has, no line is added.
    if (!destinatarios.isEmpty() && !transportadora.isEmpty()) {
        tx2 << QStringLiteral("EmailDestinatario=") + destinatarios << QStringLiteral("EmailCCo=") + transportadora;
    } else if (!destinatarios.isEmpty()) {
        tx2 << QStringLiteral("EmailDestinatario=") + destinatarios;
    } else if (!transportadora.isEmpty()) {
        tx2 << QStringLiteral("EmailDestinatario=") + transportadora;
    }
}

}  // namespace

// Adds the e-mail lines to the note's TX2 text. With a batch reading it uses the rows already
// loaded for this note; without one it queries the database for it.
void TF_eDoc::incluirEmailNFe(TNFe &nota, const edoc_sql::LeituraLote *lote)
{
    QString destinatarios, numero, transportadora;
    if (lote)
        emailsDasLinhas(lote->leitura(), lote->linhas(nota.id_nota), 1, destinatarios, numero, transportadora);
    else
        buscarEmailsNota(nota.id_nota, destinatarios, numero, transportadora);
    incluiEmails(nota.NFe, destinatarios, transportadora);
    // Subject and text are added only when an address line was written, so a note without
    // addresses gets no e-mail lines at all.
    if (!destinatarios.isEmpty() || !transportadora.isEmpty())
        nota.NFe << QStringLiteral("Assunto=NOTA FISCAL ELETRÔNICA : ") + numero
                 << QStringLiteral("Texto=Segue em anexo o XML e o PDF da Nota Fiscal Eletrônica ") << QStringLiteral("AnexaPDF=1");
}

void TF_eDoc::incluirEmailNFSe(TNFe &nota)
{
    QString destinatarios, numero, transportadora;
    buscarEmailsNota(nota.id_nota, destinatarios, numero, transportadora);
    // The lists come joined by commas, and this text uses semicolons, so "a,b" becomes "a;b". The
    // change must come before incluiEmails copies the lists into the lines.
    destinatarios.replace(QLatin1Char(','), QLatin1Char(';'));
    transportadora.replace(QLatin1Char(','), QLatin1Char(';'));
    incluiEmails(nota.NFe, destinatarios, transportadora);
    if (!destinatarios.isEmpty() || !transportadora.isEmpty())
        nota.NFe << QStringLiteral("Assunto=NOTA FISCAL DE SERVICO ELETRONICA : ") + numero
                 << QStringLiteral("Texto=Segue em anexo o XML e o PDF da Nota Fiscal de Serviço Eletrônica ");
}

// Writes one coloured log line per answer. A and C show the description alone in green, D and G
// show code and description in red, and an unlisted situation shows both in black.
void TF_eDoc::exibirRetornoManager(const TRetornoManager &retorno, const QString &prefixo)
{
    const QString s = retorno.situacao;
    const QString inicio = prefixo + QStringLiteral(": ") + retorno.numero_documento + QStringLiteral(" : ");
    const QString comCodigo = inicio + QStringLiteral("Código ") + retorno.codigoRetorno.trimmed() + QStringLiteral("  ") + retorno.descricaoRetorno;
    static const QStringList contingencias = {QStringLiteral("FS-DA"), QStringLiteral("DPEC"), QStringLiteral("SCAN"), QStringLiteral("EPEC")};
    // This test must come before the one for a plain P. A P issued under one of the contingency
    // forms is logged in green without its code, while any other P falls through to red.
    if ((s == QLatin1String("P") && contingencias.contains(retorno.descricaoFormaEmissao)) || s == QLatin1String("C"))
        exibirLog(inicio + retorno.descricaoRetorno, QColor(0, 128, 0));
    else if (s == QLatin1String("P") || s == QLatin1String("D") || s == QLatin1String("G"))
        exibirLog(comCodigo, clr::clRed);
    else if (s == QLatin1String("A"))
        exibirLog(inicio + retorno.descricaoRetorno, QColor(0, 128, 0));
    else
        exibirLog(comCodigo, clr::clBlack);
}

// The answer is 55 both when the note has no model and when the note itself is not found, so a
// caller cannot tell the two apart.
QString TF_eDoc::modeloDocumentoNota(double id_nota)
{
    TQuery q(this);
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL.SetText(QStringLiteral("SELECT /*PRG#4117*/ NVL(M.CODIGO, '55') CODIGO FROM NOVRA_NFE.NOTA_FISCAL NF\n"
                                 "  LEFT JOIN NOVRA_FIS.MODELO_DOCUMENTO_EFD M ON M.ID_MODELO_DOCUMENTO_EFD = NF.ID_MODELO_DOCUMENTO_EFD\n"
                                 " WHERE NF.ID_NOTA_FISCAL = :ID_NOTA"));
    q.ParamByName(QStringLiteral("ID_NOTA"))->SetAsFloat(id_nota);
    q.Open();
    return q.IsEmpty() ? QStringLiteral("55") : q.Fields(0)->AsString();
}

double TF_eDoc::tipoDocumentoNota(double id_nota)
{
    TQuery q(this);
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL.SetText(QStringLiteral("SELECT /*PRG#4117*/ TIPO_DOCUMENTO FROM NOVRA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID_NOTA"));
    q.ParamByName(QStringLiteral("ID_NOTA"))->SetAsFloat(id_nota);
    q.Open();
    // A note that does not exist gives 0.
    return q.IsEmpty() ? 0 : q.Fields(0)->AsFloat();
}

// xml is written only when a complete document was found. A missing end tag or a std::exception is
// logged in red and not passed on, so the caller recognises failure by xml keeping its former
// content.
void TF_eDoc::buscarXmlCancelamentoNFe(const QString &chave, QString &xml)
{
    try {
        const QString resposta =
            managerGet(QStringLiteral("nfe/consulta?limite=1&Campos=xmlcancdestinatario&Visao=TspdNFe&Filtro=chave=") + CodificaURL(chave));
        validaException(resposta);
        const QString fim = QStringLiteral("</procCancNFe>");
        // The first nine characters are dropped before the search, so the position found below
        // counts from the shortened text, the same one that is cut afterwards.
        const QString texto = resposta.mid(9);
        const int i = int(texto.indexOf(fim));
        // Without its end tag the answer holds no cancellation document: nothing is kept.
        if (i < 0) {
            exibirLog(QStringLiteral("XML de cancelamento da NFe ") + chave + QStringLiteral(" não encontrado na resposta do Manager eDoc."), clr::clRed);
            return;
        }
        // The cut includes the end tag and drops what follows it. The tag has 14 characters, so a
        // match at 500 keeps the first 514.
        xml = texto.left(i + fim.size());
    } catch (const std::exception &e) {
        exibirLog(QString::fromUtf8(e.what()), clr::clRed);
    }
}
