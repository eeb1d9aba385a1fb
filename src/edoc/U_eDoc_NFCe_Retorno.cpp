// A coupon's answers at the document manager: the consult by access key and its reading, the
// situation changes of NOVRA_PDV.CUPOM, the stored XML and the operation log of a coupon.
#include "edoc/U_eDoc.h"

#include "db/Database.h"
#include "db/DatabaseError.h"
#include "module/Rotinas.h"
#include "vcl/Dialogs.h"

#include <memory>

namespace {

// Cuts the next field off `resto`: up to the delimiter (dropped with it), or all that is left.
QString campo(QString &resto, const QString &d)
{
    // With delimiter "|", "12|34" gives "12" and leaves "34"; the next call gives "34" and leaves
    // nothing, and further calls give empty fields, so a short answer needs no special care. An
    // empty delimiter is treated as not found, because indexOf would report position 0 for it and
    // the text would never advance.
    const int i = d.isEmpty() ? -1 : int(resto.indexOf(d));
    if (i < 0) {
        const QString c = resto;
        resto.clear();
        return c;
    }
    const QString c = resto.left(i);
    resto = resto.mid(i + d.size());
    return c;
}

// The order is a contract with lerRetornoConsultaNFCe, which cuts the answer by position. A column
// added or moved here has to be added or moved there. xmldestinatario stays last because the
// reader takes everything left over as the XML, even if the delimiter occurs inside it.
const char *kCamposConsulta = "nprotenvio,chave,cstat,xmotivo,situacao,envemail,email,dtCancelamento,dtAutorizacao,nnf,serie,nprotcanc,xmldestinatario";

}  // namespace

// --- Operation log -----------------------------------------------------------------------------

void TF_eDoc::RegistrarLogNFCe(const QString &Ocorrencia, TRichEdit *mmFita, double idCupom)
{
    // "Gravar" is a command, not a message: it asks for the pane to be stored and is never added
    // to the pane as a line.
    const bool gravar = Ocorrencia == QLatin1String("Gravar");
    if (fOrigemEnvioNota == TOrigemEnvio_Log::oePDV || fOrigemEnvioNota == TOrigemEnvio_Log::oeThreadEnvio || gravar) {
        QString conteudo = mmFita ? mmFita->RichText() : QStringLiteral("   ");
        // Coupon 0 means pane only. Callers use it for progress lines, which then cost no database
        // access.
        if (idCupom > 0) {
            try {
                // Only a "Gravar" from this origin keeps the log already stored and puts the new
                // pane after it. In the other cases the column is overwritten with the pane alone.
                if (fOrigemEnvioNota == TOrigemEnvio_Log::oeGerenciadoreDOC && gravar) {
                    std::unique_ptr<TQuery> q(consultaCupom());
                    q->SQL.SetText(QStringLiteral("SELECT /*PRG#4311*/ LOG_OPERACAO_VENDA FROM NOVRA_PDV.CUPOM WHERE ID_CUPOM = :ID_CUPOM"));
                    q->ParamByName(QStringLiteral("ID_CUPOM"))->SetAsFloat(idCupom);
                    q->Open();
                    // The stored log, then this run's pane after it.
                    TRichEdit oculto;
                    // A coupon without a row starts from an empty text; the field is read only
                    // after IsEmpty has ruled that out.
                    oculto.LoadRichText(q->IsEmpty() ? QString() : q->Fields(0)->AsString());
                    oculto.AppendRichText(conteudo);
                    conteudo = oculto.RichText();
                }
                std::unique_ptr<TQuery> q(consultaCupom());
                // The pane decides the column: with one, its whole rich text goes to
                // LOG_OPERACAO_VENDA; without one, only the message goes to LOG_OPERACAO_ENVIO. No
                // commit is issued in this method.
                if (mmFita) {
                    q->SQL.SetText(QStringLiteral("UPDATE /*PRG#4312*/ NOVRA_PDV.CUPOM SET LOG_OPERACAO_VENDA = :LOG WHERE ID_CUPOM = :ID_CUPOM"));
                    q->ParamByName(QStringLiteral("LOG"))->SetAsString(conteudo);
                } else {
                    q->SQL.SetText(QStringLiteral("UPDATE /*PRG#4313*/ NOVRA_PDV.CUPOM SET LOG_OPERACAO_ENVIO = :LOG WHERE ID_CUPOM = :ID_CUPOM"));
                    q->ParamByName(QStringLiteral("LOG"))->SetAsString(Ocorrencia);
                }
                q->ParamByName(QStringLiteral("ID_CUPOM"))->SetAsFloat(idCupom);
                q->ExecSQL();
            } catch (const std::exception &e) {
                throw Exception(QStringLiteral("Ocorreu o seguinte erro ao tentar gerar o log no banco de dados: ") + QString::fromUtf8(e.what()));
            }
        }
    }
    // Comes after the database step, so a text stored by this same call ends at the previous line,
    // and a failed store raises before the line is added.
    if (mmFita && !gravar)
        mmFita->AddLine(QStringLiteral("   ") + Ocorrencia);
}

void TF_eDoc::corLogCupom(TRichEdit *mmFita, const QColor &cor)
{
    if (!mmFita)
        return;
    mmFita->SetSelColor(cor);
    // Bold follows the colour: any colour but black is also bold, so passing black brings the pane
    // back to plain text.
    mmFita->SetSelBold(cor != clr::clBlack);
}

// --- Consult and its reading -------------------------------------------------------------------

void TF_eDoc::lerRetornoConsultaNFCe(const QString &resposta, TRetornoManager &retorno, double id_cupom)
{
    // The cuts below depend on each other, since each one shortens resto. They must run in the
    // order of kCamposConsulta; skipping one would shift every later field.
    const QString d = delimitador;
    QString resto = resposta;
    retorno.id_documento = id_cupom;
    retorno.protocolo = campo(resto, d);
    retorno.chaveAcesso = campo(resto, d);
    retorno.digitoChaveAcesso = retorno.chaveAcesso.isEmpty() ? QString() : retorno.chaveAcesso.right(1);
    retorno.codigoRetorno = campo(resto, d);
    retorno.descricaoRetorno = campo(resto, d);
    retorno.situacao = campo(resto, d);
    retorno.eMailEnviado = campo(resto, d);
    retorno.destinatariosEmail = campo(resto, d);
    retorno.dataCancelamento = campo(resto, d);
    retorno.dataAutorizacao = campo(resto, d);
    retorno.numero_documento = campo(resto, d);
    retorno.serie_documento = campo(resto, d);
    retorno.protocoloCancelamento = campo(resto, d);
    // Replaced only by a text that isn't blank, so an XML the caller already had in retorno
    // survives an answer without one.
    if (!resto.trimmed().isEmpty())
        retorno.xmlDestinatario = resto;
    // Known words become the one-letter codes kept in CUPOM.SITUACAO, whatever their case:
    // "Autorizada" gives "A". A word not listed stays as received, which is why
    // aplicarSituacaoNFCe also compares with "ENVIADA" or "RECEBIDA".
    const QString palavra = retorno.situacao.toUpper();
    if (palavra == QLatin1String("AUTORIZADA"))
        retorno.situacao = QStringLiteral("A");
    else if (palavra == QLatin1String("CANCELADA"))
        retorno.situacao = QStringLiteral("C");
    else if (palavra == QLatin1String("DENEGADA"))
        retorno.situacao = QStringLiteral("G");
    else if (palavra == QLatin1String("REJEITADA") || palavra == QLatin1String("INUTILIZADA"))
        retorno.situacao = QStringLiteral("D");
    // Answers the service will still settle stay in processing, to be resolved later.
    const QString motivo = retorno.descricaoRetorno.toUpper();
    bool processamento = false;
    // Looks for these fragments anywhere in the reason and wins over the letter set above. With
    // situation "REJEITADA" and reason "Lote em processamento" the letter is first "D" and ends as
    // "P", so aplicarSituacaoNFCe leaves the document undiscarded. fromUtf8 is needed for the
    // accented entry.
    for (const char *t : {"INDEVIDO", "EXISTE NFE JA AUTORIZADO", "LOTE EM PROCESSAMENTO", "DUPLICIDADE", "INVALIDCONTENTTYPE", "OPERATION TIMED OUT",
                          "NAO CONSTA NA BASE DE DADOS DA SEFAZ", "NÃO CONSTA NA BASE DE DADOS DA SEFAZ", "ENVIADA", "ENVIADO"})
        if (motivo.contains(QString::fromUtf8(t))) {
            processamento = true;
            break;
        }
    // A reason holding "null" tells nothing by itself, so it means processing only when the
    // situation isn't already settled: "D" turns into "P", while "A", "C" and "G" stay.
    if (!processamento && motivo.contains(QLatin1String("NULL")) && !retorno.situacao.startsWith(QLatin1Char('A')) &&
        !retorno.situacao.startsWith(QLatin1Char('C')) && !retorno.situacao.startsWith(QLatin1Char('G')))
        processamento = true;
    if (processamento)
        retorno.situacao = QStringLiteral("P");
    // Runs last so the description matches the final letter; an empty situation costs no query.
    if (!retorno.situacao.isEmpty())
        retorno.descricaoSituacao = descricaoSituacaoNFCe(retorno.situacao);
}

// A failure here is shown to the user and gives an empty description instead of raising, so a
// consult still returns its other fields. DUAL always yields one row, hence no IsEmpty test before
// the field is read.
QString TF_eDoc::descricaoSituacaoNFCe(const QString &situacao)
{
    try {
        std::unique_ptr<TQuery> q(consultaCupom());
        q->SQL.SetText(QStringLiteral("SELECT SUBSTR(NOVRA_PDV.DESCRICAO_SITUACAO(:SITUACAO),1,100) DESCRICAO_SITUACAO FROM DUAL"));
        q->ParamByName(QStringLiteral("SITUACAO"))->SetAsString(situacao);
        q->Open();
        return q->Fields(0)->AsString();
    } catch (const std::exception &e) {
        MessageBox(QStringLiteral("Ocorreu o seguinte erro ao buscar a situação da NFCe:") + QString::fromUtf8(e.what()), Caption(), MB_OK | MB_ICONWARNING);
        return QString();
    }
}

void TF_eDoc::consultarChaveNFCe(const QString &chave, TTipoEnvioNFCe tipo, TRetornoManager &retorno, double id_cupom)
{
    const bool nfce = tipo == TTipoEnvioNFCe::teNFCE;
    // Service and view change together: NFC-e uses "nfce" with TspdNFCe, anything else "nfe" with
    // TspdNFe. limite=1 asks for a single record, which suits a reader that parses just one.
    const QString caminho = (nfce ? QStringLiteral("nfce") : QStringLiteral("nfe")) + QStringLiteral("/consulta?limite=1&Campos=") +
                            QString::fromLatin1(kCamposConsulta) + (nfce ? QStringLiteral("&Visao=TspdNFCe") : QStringLiteral("&Visao=TspdNFe")) +
                            QStringLiteral("&Filtro=chave=") + CodificaURL(chave);
    lerRetornoConsultaNFCe(managerGet(caminho), retorno, id_cupom);
    // Replaces the reason with a fixed text for the user. It has to follow lerRetornoConsultaNFCe,
    // whose processing test needs the original reason. Code 150 gets its own wording only for
    // NFC-e; for NFe both codes give the same text.
    if (retorno.descricaoRetorno == QLatin1String("100") || retorno.codigoRetorno == QLatin1String("100") || retorno.codigoRetorno == QLatin1String("150")) {
        if (!nfce)
            retorno.descricaoRetorno = QStringLiteral("Autorizado o uso da NFe");
        else if (retorno.codigoRetorno == QLatin1String("150"))
            retorno.descricaoRetorno = QStringLiteral("Autorizado o uso da NFCe, Autorização Fora Do Prazo");
        else
            retorno.descricaoRetorno = QStringLiteral("Autorizado o uso da NFCe");
    }
}

// Reports and returns only: no situation is written to the coupon here. To store the result, the
// returned record has to be given to aplicarSituacaoNFCe. If the request raises, the pane keeps
// the opening lines without the closing ones.
TRetornoManager TF_eDoc::ConsultarNFCe(double id_Cupom, const QString &chave_Acesso, TRichEdit *mmFita, TTipoEnvioNFCe TipoEnvio)
{
    TRetornoManager retorno;
    RegistrarLogNFCe(QStringLiteral("----------------------------------------"), mmFita, 0);
    RegistrarLogNFCe(QStringLiteral("Consultando NFCe..."), mmFita, 0);
    RegistrarLogNFCe(QStringLiteral("   Aguardando retorno da SEFAZ..."), mmFita, 0);
    consultarChaveNFCe(chave_Acesso, TipoEnvio, retorno, id_Cupom);
    RegistrarLogNFCe(QStringLiteral("   ") + retorno.descricaoRetorno, mmFita, 0);
    RegistrarLogNFCe(QStringLiteral("Término da Consulta."), mmFita, 0);
    RegistrarLogNFCe(QStringLiteral("----------------------------------------"), mmFita, 0);
    return retorno;
}

// --- Situations ----------------------------------------------------------------------------------

void TF_eDoc::aplicarSituacaoNFCe(const TRetornoManager &retorno, TRichEdit *mmFita, TTipoEnvioNFCe tipo)
{
    // Expects the letters produced by lerRetornoConsultaNFCe. A letter without a branch, such as
    // "C", changes nothing; cancelling goes through setarSituacaoNFCeCancelada, which needs a
    // date, reason and user.
    const QString s = retorno.situacao;
    if (s == QLatin1String("A")) {
        setarSituacaoNFCeAutorizada(retorno);
    } else if (s == QLatin1String("G")) {
        // The protocol, date and key of a denied coupon are kept as well.
        setarSituacaoNFCeAutorizada(retorno);
        // Must come second: the call above writes 'A' along with the protocol, and this one turns
        // it into 'G'. In reverse order the denied coupon would end as authorised.
        setarSituacaoNFCeDenegada(retorno.id_documento);
    } else if (s == QLatin1String("P")) {
        setarSituacaoNFCeProcessamento(retorno.id_documento);
    } else if (s == QLatin1String("D")) {
        // Discarded at the manager before the coupon is reopened. If the discard raises, the next
        // line doesn't run and the coupon isn't put back to 'D' here.
        DescartarNFCe(retorno.id_documento, retorno.chaveAcesso, mmFita, tipo);
        setarSituacaoNFCeDigitacao(retorno.id_documento);
    } else if (s == QLatin1String("R") || s == QLatin1String("ENVIADA") || s == QLatin1String("RECEBIDA") || s == QLatin1String("REGISTRADA") || s.isEmpty()) {
        // An empty situation lands here too, so an answer without one sends the coupon back to
        // typing.
        setarSituacaoNFCeDigitacao(retorno.id_documento);
    }
}

namespace {

// One statement on the coupon, committed with whatever the coupon connection holds; its failure
// raised after `falha`.
void blocoCupom(TF_eDoc *f, const QString &sql, const QVariantMap &valores, double id_cupom, const QString &falha, bool commit = true)
{
    try {
        // Using the coupon connection's own database name puts the statement in the same
        // transaction that is tested and committed below.
        TDatabase *db = f->conexaoCupom();
        TQuery q(f);
        q.SetDatabaseName(db->DatabaseName());
        q.SQL.SetText(sql);
        for (auto it = valores.begin(); it != valores.end(); ++it)
            q.ParamByName(it.key())->SetValue(it.value());
        // Bound apart from the map, so every statement passed in must contain :ID_CUPOM.
        q.ParamByName(QStringLiteral("ID_CUPOM"))->SetAsFloat(id_cupom);
        q.ExecSQL();
        // With commit false the change stays pending and the caller has to settle it. With no open
        // transaction there is nothing to commit.
        if (commit && db->InTransaction())
            db->Commit();
    } catch (const std::exception &e) {
        // No rollback is done here: after a failure, an open transaction is still the caller's to
        // end.
        throw Exception(falha + QString::fromUtf8(e.what()));
    }
}

}  // namespace

// An empty date is NULL in Oracle, so NVL falls back to the server's current time; the trim makes
// a blank date count as empty. A date in another layout raises instead of falling back. The key is
// overwritten with the one in the answer, so retorno must carry chaveAcesso as well as
// id_documento.
void TF_eDoc::setarSituacaoNFCeAutorizada(const TRetornoManager &retorno)
{
    blocoCupom(this,
               QStringLiteral("UPDATE /*PRG#4321*/ NOVRA_PDV.CUPOM\n"
                              "   SET SITUACAO = 'A', NUMERO_PROTOCOLO = :NUMERO_PROTOCOLO,\n"
                              "       DATA_AUTORIZACAO = NVL(TO_DATE(:DATA_AUTORIZACAO, 'DD/MM/YYYY HH24:MI:SS'), SYSDATE),\n"
                              "       CHAVE_ACESSO = :CHAVE_ACESSO\n"
                              " WHERE ID_CUPOM = :ID_CUPOM"),
               {{QStringLiteral("NUMERO_PROTOCOLO"), retorno.protocolo},
                {QStringLiteral("DATA_AUTORIZACAO"), retorno.dataAutorizacao.trimmed()},
                {QStringLiteral("CHAVE_ACESSO"), retorno.chaveAcesso}},
               retorno.id_documento, QStringLiteral("Ocorreu o seguinte erro ao atualizar a NFCe com autorizada: "));
}

void TF_eDoc::setarSituacaoNFCeDenegada(double id_cupom)
{
    blocoCupom(this, QStringLiteral("UPDATE /*PRG#4322*/ NOVRA_PDV.CUPOM SET SITUACAO = 'G' WHERE ID_CUPOM = :ID_CUPOM"), {}, id_cupom,
               QStringLiteral("Problemas ao setar a situação da NFCe para Denegada!\r"));
}

// Reached for a discarded document and for answers that settle nothing. Only the letter changes:
// protocol, key and authorisation date keep what the row had.
void TF_eDoc::setarSituacaoNFCeDigitacao(double id_cupom)
{
    blocoCupom(this, QStringLiteral("UPDATE /*PRG#4323*/ NOVRA_PDV.CUPOM SET SITUACAO = 'D' WHERE ID_CUPOM = :ID_CUPOM"), {}, id_cupom,
               QStringLiteral("Problemas ao setar a situação da NFCe para Digitação\r"));
}

// Commits at once, like the other setters that take only the coupon id, so the pending state holds
// even if a later step of the caller fails.
void TF_eDoc::setarSituacaoNFCeProcessamento(double id_cupom)
{
    blocoCupom(this, QStringLiteral("UPDATE /*PRG#4324*/ NOVRA_PDV.CUPOM SET SITUACAO = 'P' WHERE ID_CUPOM = :ID_CUPOM"), {}, id_cupom,
               QStringLiteral("Problemas ao setar a situação da NFCe para Em Processamento!\r"));
}

// Not among the letters aplicarSituacaoNFCe handles, so a manager's answer never leads here
// through that method.
void TF_eDoc::setarSituacaoNFCeNaoTransmitida(double id_cupom)
{
    blocoCupom(this, QStringLiteral("UPDATE /*PRG#4325*/ NOVRA_PDV.CUPOM SET SITUACAO = 'B' WHERE ID_CUPOM = :ID_CUPOM"), {}, id_cupom,
               QStringLiteral("Problemas ao setar a situação da NFCe para Não Transmitido\r"));
}

// The date has no fallback as it has in the authorisation: an empty one is stored as NULL. The
// empty failure prefix passes the database message on unchanged.
void TF_eDoc::setarSituacaoNFCeCancelada(const QString &data_cancelamento, const QString &motivo, const QString &usuario, double id_cupom)
{
    // Inside the caller's transaction: nothing is committed here.
    blocoCupom(this,
               QStringLiteral("UPDATE /*PRG#4326*/ NOVRA_PDV.CUPOM\n"
                              "   SET SITUACAO = 'C', CANCELAMENTO_DATA = TO_DATE(:CANCELAMENTO_DATA, 'DD/MM/YYYY HH24:MI:SS'),\n"
                              "       CANCELAMENTO_MOTIVO = :CANCELAMENTO_MOTIVO, CANCELAMENTO_USER = :CANCELAMENTO_USER, SITUACAO_WS_OFFLINE = 'P'\n"
                              " WHERE ID_CUPOM = :ID_CUPOM"),
               {{QStringLiteral("CANCELAMENTO_DATA"), data_cancelamento},
                {QStringLiteral("CANCELAMENTO_MOTIVO"), motivo},
                {QStringLiteral("CANCELAMENTO_USER"), usuario}},
               id_cupom, QString(), false);
    // Shares the caller's transaction with the update above, so the cancelled coupon and its
    // receipts marked as unsent are committed or rolled back together. If the first update raises,
    // this one doesn't run.
    blocoCupom(this,
               QStringLiteral("UPDATE /*PRG#4327*/ NOVRA_PDV.CUPOM_RECEBIMENTO SET RECEBIMENTO_ENVIADO = 0\n"
                              " WHERE ID_CUPOM = :ID_CUPOM\n"
                              "   AND EXISTS (SELECT 1 FROM NOVRA_PDV.FORMA_PAGAMENTO F WHERE F.ATIVO = 1 AND F.CODIGO_FORMA_PGTO_SEFAZ = '05')"),
               {}, id_cupom, QString(), false);
}

// --- The XML the service returned ----------------------------------------------------------------

QString TF_eDoc::limparXMLRetorno(const QString &texto)
{
    QString xml = texto;
    // The search includes the bracket that opens the XML, but only the nine characters of the
    // CDATA marker are cut, so that bracket stays. The cut is made at position 0, which counts on
    // the marker being the start of the text. Upper-casing affects the test only.
    if (xml.toUpper().contains(QLatin1String("<![CDATA[<")))
        xml.remove(0, 9);
    // The longer ending goes first. It has 17 characters: a backslash, the 13 letters of
    // linedelimiter and the three closing signs. If the short cut below ran first, it would take
    // the closing signs and leave the backslash and the word behind in the XML.
    const int i = int(xml.indexOf(QLatin1String("\\linedelimiter]]>")));
    if (i >= 0)
        xml.remove(i, 17);
    // Handles an answer closed without the delimiter word. One occurrence is removed at most, and
    // a text with no markers comes back unchanged.
    const int j = int(xml.indexOf(QLatin1String("]]>")));
    if (j >= 0)
        xml.remove(j, 3);
    return xml;
}

// The XML gets the same cleaning as in requisitarXMLNFCe, while the answer is bound untouched.
// Values go in as parameters, so quotes in them can't break the statement. The final false leaves
// the update uncommitted: it's kept only if the caller commits.
void TF_eDoc::GravarXMLRetornoSefaz(const QString &XMLEnvio_RetornadoSEFAZ, const QString &RetornoSEFAZ, double id_cupom)
{
    // Both texts stored as they came, whatever characters they hold.
    blocoCupom(this,
               QStringLiteral("UPDATE /*PRG#4328*/ NOVRA_PDV.CUPOM SET XML_SEFAZ = :XML_SEFAZ, RETORNO_SEFAZ = :RETORNO_SEFAZ WHERE ID_CUPOM = :ID_CUPOM"),
               {{QStringLiteral("XML_SEFAZ"), limparXMLRetorno(XMLEnvio_RetornadoSEFAZ)}, {QStringLiteral("RETORNO_SEFAZ"), RetornoSEFAZ}}, id_cupom,
               QStringLiteral("Ocorreu o seguinte erro ao gravar o XML de retorno: "), false);
}
