// The coupon side of the document-manager client: the coupon connection, the coupon parameters
// and the Manager's address, the service status, the emission mode of NFC-e and NF-e, the
// points of sale's emission type with its log, and the server's date.
#include "edoc/U_eDoc.h"

#include "db/Database.h"
#include "db/DatabaseError.h"
#include "module/Global_Library.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA.h"
#include "sys/FormatSettings.h"
#include "vcl/Dialogs.h"

#include <memory>

namespace {

// "|" and ";" separate the service's values; blanks are what the caller shows.
QString limpa(QString s) { return s.replace(QLatin1Char('|'), QLatin1Char(' ')).replace(QLatin1Char(';'), QLatin1Char(' ')).trimmed(); }

// Deletes `resto` through the character `pular` places after the start of `marcador`.
void cortaAte(QString &resto, const QString &marcador, int pular)
{
    // `pular` is the label's length less one when the cut should end right behind it:
    // "xxAMBIENTE=1" with "AMBIENTE=" and 8 starts at 2, drops 2 + 8 + 1 = 11 characters and
    // leaves "1". If the label is missing, pular + 1 characters still go from the front.
    const int i = int(resto.indexOf(marcador));
    resto = resto.mid(qMax(0, i) + pular + 1);
}

QString antesDe(const QString &resto, const QString &fim)
{
    // Leaves `resto` as it is, so the next cortaAte can still find the label. Without the end mark
    // the whole rest is the value.
    const int j = int(resto.indexOf(fim));
    return limpa(j < 0 ? resto : resto.left(j));
}

void mapeiaModo(const QString &palavra, bool nfe, int &modo)
{
    // A word outside the list leaves `modo` at the value it came in with. The last two branches
    // are for NF-e only, so "EPEC" gives 4 there and changes nothing for NFC-e.
    const QString m = palavra.trimmed().toUpper();
    if (m == QLatin1String("NORMAL"))
        modo = 0;
    else if (m == QLatin1String("FSDA") || m == QLatin1String("FS"))
        modo = 1;
    else if (m == QLatin1String("DPEC"))
        modo = 2;
    else if (m == QLatin1String("SCAN"))
        modo = 3;
    else if (nfe && (m == QLatin1String("SVCAN") || m == QLatin1String("EPEC")))
        modo = 4;
    else if (nfe && m == QLatin1String("SVCRS"))
        modo = 5;
}

// PDV number 0 selects every point of sale of the company; the order makes the lowest number the
// first row, the one the readers here use. A company without a PDV gives no row, while missing
// sales parameters only leave VE's columns null. The DECODE turns a null or 0 contingency type
// into 9 and keeps other values.
const char *kSqlParametrosCupom =
    "SELECT /*PRG#4301*/ P.EDOC_USUARIO, P.EDOC_HOST, P.EDOC_PORTA, P.EDOC_GRUPO, P.EDOC_SENHA, P.EDOC_SERIE_SCAN,\n"
    "       P.EDOC_MOTIVOS_CONTINGENCIA, P.EDOC_DELIMITADOR, P.VERSAO_XML_NFCE, P.VERSAO_XML, NOVRA.SO_NUMERO(E.CNPJ) CNPJ,\n"
    "       PDV.SEQUENCIAL_PDV, PDV.IMPRESSORAS_EDOC, PDV.NFCE_IMPRESSORA, PDV.FORMA_IMPRESSAO, VE.SERIE_NOTA, VE.SERIE_NFE,\n"
    "       PDV.CONTINGENCIA_FORMA, DECODE(NVL(PDV.TIPO_EMISSAO_CONTINGENCIA, 0), 0, 9, PDV.TIPO_EMISSAO_CONTINGENCIA) TIPO_EMISSAO_CONTINGENCIA,\n"
    "       NVL(PDV.CONTINGENCIA_MOTIVO, 'Contingência OFFLINE configurada automaticamente pelo sistema') CONTINGENCIA_MOTIVO,\n"
    "       P.CODIGO_EMPRESA\n"
    "  FROM NOVRA_PDV.PARAMETROS P\n"
    "  JOIN NOVRA_PDV.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
    "  JOIN NOVRA_PDV.PDV PDV ON PDV.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
    "  LEFT JOIN NOVRA_PDV.PARAMETROS_VENDA VE ON VE.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
    " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
    "   AND (PDV.SEQUENCIAL_PDV = :SEQUENCIAL_PDV OR :SEQUENCIAL_PDV = 0)\n"
    " ORDER BY PDV.SEQUENCIAL_PDV";

const char *kSqlCancelamentoCupom =
    "SELECT /*PRG#4302*/ CANCELAMENTO_DATA, SITUACAO, CANCELAMENTO_MOTIVO, NUMERO_CUPOM, DATA_EMISSAO, CHAVE_ACESSO, ID_CUPOM\n"
    "  FROM NOVRA_PDV.CUPOM\n"
    " WHERE ID_CUPOM = :ID_CUPOM";

}  // namespace

// --- The coupon connection -------------------------------------------------------------------

TDatabase *TF_eDoc::conexaoCupom()
{
    // Raises instead of returning null, so callers use the result untested. The three conditions
    // must keep their order, each guarding the pointer used by the next.
    if (!Global_Library || !Global_Library->DBXConnection || !Global_Library->DBXConnection->Connected())
        throw Exception(QStringLiteral("Atenção! A conexão dos cupons (DBXConnection) não foi informada pelo sistema. "
                                       "Abra a operação a partir do PDV ou do Gerenciador eDoc."));
    // The form's coupon queries take the host's connection before each operation.
    if (!Q_Parametros_NFCe_DBE) {
        // Both queries are created together on first use, which is why testing one pointer is
        // enough. Code that uses either must have called conexaoCupom() first.
        Q_Parametros_NFCe_DBE = new TQuery(this);
        Q_Parametros_NFCe_DBE->setObjectName(QStringLiteral("Q_Parametros_NFCe_DBE"));
        Q_Parametros_NFCe_DBE->SQL.SetText(QString::fromUtf8(kSqlParametrosCupom));
        Q_Cancelamento_NFCe = new TQuery(this);
        Q_Cancelamento_NFCe->setObjectName(QStringLiteral("Q_Cancelamento_NFCe"));
        Q_Cancelamento_NFCe->SQL.SetText(QString::fromUtf8(kSqlCancelamentoCupom));
    }
    const QString nome = Global_Library->DBXConnection->DatabaseName();
    // Only a change of connection name closes the queries. With the same name an open result
    // survives this call, and CarregarMotivosContingenciaNFCe depends on that to read the rows
    // opened earlier.
    for (TQuery *q : {Q_Parametros_NFCe_DBE, Q_Cancelamento_NFCe})
        if (q->DatabaseName() != nome) {
            q->Close();
            q->SetDatabaseName(nome);
        }
    return Global_Library->DBXConnection;
}

TQuery *TF_eDoc::consultaCupom()
{
    // The connection is resolved before the query is created, so a refusal leaves no object
    // behind. The caller should take ownership of the result, as ServerDate does; otherwise it
    // lives as long as the form.
    const QString nome = conexaoCupom()->DatabaseName();
    auto *q = new TQuery(this);
    q->SetDatabaseName(nome);
    return q;
}

TDataSet *TF_eDoc::parametrosCupom()
{
    // Follows the connection kind stored by the last setarParametrosEDocNFCe and returns the
    // dataset opened there. Nothing is opened here; the call to conexaoCupom() makes sure the
    // query exists and points to the current connection.
    if (FtipoConexao == TTipoConexao::tcBDE)
        return Q_Parametros;
    conexaoCupom();
    return Q_Parametros_NFCe_DBE;
}

// Every kind other than teNFCE counts as "nfe".
QString TF_eDoc::tipoCupom(TTipoEnvioNFCe tipo) const { return tipo == TTipoEnvioNFCe::teNFCE ? QStringLiteral("nfce") : QStringLiteral("nfe"); }

// --- Parameters and the Manager's address ----------------------------------------------------

void TF_eDoc::setarParametrosEDocNFCe(int empresa, TTipoConexao tipoConexao, double Sequencial_PDV, TOrigemEnvio_Log Origem_Envio_log)
{
    // Stored before anything can fail, so parametrosCupom() already points to the new kind even
    // when the checks below raise or no row is found.
    FtipoConexao = tipoConexao;
    TDataSet *p;
    if (tipoConexao == TTipoConexao::tcBDE) {
        Q_Parametros->Close();
        Q_Parametros->ParamByName(QStringLiteral("codigo_empresa"))->SetAsInteger(empresa);
        Q_Parametros->Open();
        p = Q_Parametros;
    } else {
        // Creates the query if needed and so must come before its first use. This branch also
        // filters by point of sale, where a `Sequencial_PDV` of 0 means all of the company; the
        // other one looks at the company alone.
        conexaoCupom();
        Q_Parametros_NFCe_DBE->Close();
        Q_Parametros_NFCe_DBE->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsInteger(empresa);
        Q_Parametros_NFCe_DBE->ParamByName(QStringLiteral("SEQUENCIAL_PDV"))->SetAsFloat(Sequencial_PDV);
        Q_Parametros_NFCe_DBE->Open();
        p = Q_Parametros_NFCe_DBE;
    }
    // No parameter row means a quiet return: address, cookie, delimiter and origin stay those of
    // the earlier call. configurarManager raises a message in the same case.
    if (p->IsEmpty())
        return;
    // Trimmed, so a column holding only blanks is refused below just like a NULL one. This also
    // means that a blank cannot serve as delimiter.
    auto valor = [p](const char *coluna) { return p->FieldByName(QString::fromLatin1(coluna))->AsString().trimmed(); };
    const struct {
        const char *coluna;
        const char *mensagem;
    } obrigatorios[] = {{"EDOC_HOST", "Atenção! Host não configurado!"},   {"EDOC_PORTA", "Atenção! Porta não configurada!"},
                        {"EDOC_GRUPO", "Atenção! Grupo não configurado!"}, {"EDOC_USUARIO", "Atenção! Usuario não configurado!"},
                        {"EDOC_SENHA", "Atenção! Senha não configurada!"}, {"EDOC_DELIMITADOR", "Atenção! Delimitador não configurado!"}};
    // The first missing column in list order gives the message. The exception goes on to the
    // caller, and nothing of the connection has changed by then.
    for (const auto &o : obrigatorios)
        if (valor(o.coluna).isEmpty())
            throw Exception(QString::fromUtf8(o.mensagem));
    definirConexaoManager(valor("EDOC_HOST"), valor("EDOC_PORTA"), valor("CNPJ"), valor("EDOC_GRUPO"), valor("EDOC_USUARIO"), valor("EDOC_SENHA"),
                          valor("EDOC_DELIMITADOR"));
    // Set last, so a connection refused by definirConexaoManager does not change the recorded
    // origin.
    fOrigemEnvioNota = Origem_Envio_log;
}

void TF_eDoc::CarregarMotivosContingenciaNFCe(TComboBox *Combo)
{
    conexaoCupom();
    // Rows already open are used as they are; otherwise the query opens with the parameters last
    // bound to it, so setarParametrosEDocNFCe should have run before.
    if (!Q_Parametros_NFCe_DBE->Active())
        Q_Parametros_NFCe_DBE->Open();
    const QString motivos =
        Q_Parametros_NFCe_DBE->IsEmpty() ? QString() : Q_Parametros_NFCe_DBE->FieldByName(QStringLiteral("EDOC_MOTIVOS_CONTINGENCIA"))->AsString();
    // Blank pieces are skipped: "Falha; ;Sem internet;" adds "Falha" and "Sem internet". They are
    // added behind the items the combo already holds.
    for (const QString &m : motivos.split(QLatin1Char(';')))
        if (!m.trimmed().isEmpty())
            Combo->addItem(m.trimmed());
    // Qt selects the first item added to an empty combo; -1 undoes that, so the user has to pick a
    // reason.
    Combo->setCurrentIndex(-1);
}

// --- Service status ----------------------------------------------------------------------------

// The status text of both kinds: environment, current mode, contingency and authority situation.
// They differ in the mark that ends the mode and in how far past each label the value starts.
static TStatusNFCe lerStatus(const QString &retorno, const QString &fimModo, bool nfe, int depoisScan, int depoisNormal)
{
    TStatusNFCe status;
    QString s = retorno;
    // Line breaks become blanks first, so a value next to one comes out clean after trimming. Each
    // break gives one blank, which keeps the character counts below valid.
    s.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    s = s.trimmed();
    // Each cut drops what was read, so the labels are expected in this order. For NF-e
    // "AMBIENTE=Teste|MODOATUAL=NORMAL|SCAN=..." gives "Teste", then "NORMAL", which mapeiaModo
    // turns into 0.
    cortaAte(s, QStringLiteral("AMBIENTE="), 8);
    status.Ambiente = antesDe(s, QStringLiteral("MODOATUAL"));
    cortaAte(s, QStringLiteral("MODOATUAL="), 9);
    mapeiaModo(antesDe(s, fimModo), nfe, status.Modo);
    // The distances count from the label's start and go beyond the label itself, because other
    // characters stand before the value.
    cortaAte(s, QStringLiteral("SCAN="), depoisScan);
    status.SitScan = antesDe(s, QStringLiteral("NORMAL="));
    cortaAte(s, QStringLiteral("NORMAL="), depoisNormal);
    // The authority's situation runs up to the statistics block, or to the end of the text when
    // there is none.
    status.SitSefaz = antesDe(s, QStringLiteral("[Estatística]"));
    return status;
}

// "SCAN=" has 5 characters and "NORMAL=" 7, so 8 and 10 drop 9 and 11 characters: each value
// starts four places behind its label.
TStatusNFCe TF_eDoc::ValidarStatusNFCe(const QString &retorno) { return lerStatus(retorno, QStringLiteral("NORMAL="), false, 8, 10); }

// Here 17 and 19 drop 18 and 20 characters, so each value starts thirteen places behind its label.
// The mode ends at "SCAN=" instead of "NORMAL=".
TStatusNFCe TF_eDoc::ValidarStatusNFeParametros(const QString &retorno) { return lerStatus(retorno, QStringLiteral("SCAN="), true, 17, 19); }

TStatusNFCe TF_eDoc::ConsultarStatusNFCe(TRichEdit *mmFita)
{
    try {
        RegistrarLogNFCe(QStringLiteral("Consultando Status do Serviço..."), mmFita, 0);
        const QString resposta = managerGet(QStringLiteral("nfce/status"));
        const TStatusNFCe status = ValidarStatusNFCe(resposta);
        RegistrarLogNFCe(QStringLiteral("   ") + resposta, mmFita, 0);
        return status;
    } catch (const std::exception &e) {
        // Any standard exception, from the request or the reading, leaves as the program's own
        // Exception with the same text, so callers need to catch one type only.
        throw Exception(QString::fromUtf8(e.what()));
    }
}

TStatusNFCe TF_eDoc::ConsultarStatusNFe(TRichEdit *mmFita)
{
    try {
        TStatusNFCe status;
        RegistrarLogNFCe(QStringLiteral("Consultando Status do Serviço..."), mmFita, 0);
        const QString resposta = managerGet(QStringLiteral("nfe/status"));
        // The certificate test comes before validaException: when it is true nothing is raised,
        // the status goes back with its initial values and the answer is still logged. Any other
        // error answer raises before the second log line.
        if (!certificadoVencido(resposta)) {
            validaException(resposta);
            status = ValidarStatusNFeParametros(resposta);
        }
        RegistrarLogNFCe(QStringLiteral("   ") + resposta, mmFita, 0);
        return status;
    } catch (const std::exception &e) {
        throw Exception(QString::fromUtf8(e.what()));
    }
}

QString TF_eDoc::ConsultarStatusNFeParametros()
{
    // Declared outside the try so that the handler can still see what had arrived when
    // validaException raised.
    QString resposta;
    try {
        resposta = managerGet(QStringLiteral("nfe/status"));
        // An expired certificate is answered with an empty string, not an exception; callers have
        // to tell that apart from a status text.
        if (certificadoVencido(resposta))
            return QString();
        validaException(resposta);
        return resposta;
    } catch (const std::exception &e) {
        // What had come is handed back with the error.
        throw Exception(resposta.isEmpty() ? QString::fromUtf8(e.what()) : resposta + QStringLiteral("\r") + QString::fromUtf8(e.what()));
    }
}

bool TF_eDoc::verificarManagerAtivoNFCe()
{
    // False means that the service answered with an exception. A failed request or HTTP error
    // raises instead, so callers must handle both. The word is searched in the whole answer, which
    // makes the test independent of the delimiter.
    const QString resposta = managerGet(QStringLiteral("nfce/modo"));
    return !resposta.toUpper().contains(QLatin1String("EXCEPTION"));
}

// The answer goes back as received; neither this nor the NF-e twin looks for a service exception
// in it.
QString TF_eDoc::ConsultaFormaEmissaoNFCE() { return managerGet(QStringLiteral("nfce/modo?GetConfig=1")); }

QString TF_eDoc::ConsultaFormaEmissaoNFE() { return managerGet(QStringLiteral("nfe/modo?GetConfig=1")); }

// --- Emission mode -----------------------------------------------------------------------------

void TF_eDoc::SetarModoManagerNFCe(const QString &modo)
{
    try {
        // The emission type is translated to the service's word: "9" requests "nfce/modo?modo=10"
        // and "5" sends "FSDA". Another code gives an empty value, and the request still goes out.
        const QString texto = modo == QLatin1String("1")   ? QStringLiteral("1")
                              : modo == QLatin1String("5") ? QStringLiteral("FSDA")
                              : modo == QLatin1String("9") ? QStringLiteral("10")
                                                           : QString();
        const QString resposta = managerGet(QStringLiteral("nfce/modo?modo=") + CodificaURL(texto));
        // A refusal of the service is a failure too, never a silent success.
        validaException(resposta);
    } catch (const std::exception &e) {
        // The failure is shown and not passed on, and success is silent, so the caller cannot tell
        // the two apart.
        MessageBox(QStringLiteral("Problemas ao alterar Modo!\r") + QString::fromUtf8(e.what()), Caption(), MB_OK | MB_ICONERROR);
    }
}

void TF_eDoc::AlterarModoNFeParametros(const QString &modo)
{
    // With no mode chosen there is neither a request nor a message.
    if (modo.isEmpty())
        return;
    try {
        // Only the hyphenated "FS-DA" needs another spelling for the service; the messages below
        // keep showing the form the user chose.
        const QString enviado = modo == QLatin1String("FS-DA") ? QStringLiteral("FSDA") : modo;
        const QString resposta = managerGet(QStringLiteral("nfe/modo?Modo=") + CodificaURL(enviado));
        // Must come before the success messages, because a refusal can arrive in a normal HTTP
        // answer.
        validaException(resposta);
        if (modo.toUpper() == QLatin1String("NORMAL"))
            MessageBox(QStringLiteral("Modo de Emissão alterado com sucesso para ") + modo, Caption(), MB_OK | MB_ICONINFORMATION);
        else
            MessageBox(QStringLiteral("Modo de Emissão alterado com sucesso para Contingência ") + modo + QStringLiteral("\r"), Caption(),
                       MB_OK | MB_ICONINFORMATION);
    } catch (const std::exception &e) {
        MessageBox(QStringLiteral("Problemas ao alterar Modo!\r") + QString::fromUtf8(e.what()), Caption(), MB_OK | MB_ICONERROR);
    }
}

// --- Emission type of the points of sale -------------------------------------------------------

void TF_eDoc::AtualizarTipoEmissaoPDVs(const QString &TipoEmissao, TTipoConexao TipoConexao, double Codigo_Empresa, const QString &Motivo_Contingencia,
                                       const QDateTime &Data_Contingencia)
{
    // conexaoCupom() raises when the coupon connection is missing, so nothing has been created or
    // changed by then.
    TDatabase *db = TipoConexao == TTipoConexao::tcBDE ? TDatabase::FindDatabase(QStringLiteral("Data_Base")) : conexaoCupom();
    std::unique_ptr<TQuery> q(new TQuery(this));
    q->SetDatabaseName(db->DatabaseName());
    // Changes every active point of sale of the company, not just the one in use.
    // InserirLogTipoEmissao reads CONTINGENCIA_DATA from the same table, so it should run after
    // this update to log the new date.
    q->SQL.SetText(QStringLiteral("UPDATE /*PRG#4303*/ NOVRA_PDV.PDV\n"
                                  "   SET TIPO_EMISSAO = :TIPO_EMISSAO,\n"
                                  "       CONTINGENCIA_DATA = NOVRA_PDV.FORMAT_DATE_PDV(:CONTINGENCIA_DATA),\n"
                                  "       CONTINGENCIA_MOTIVO = :CONTINGENCIA_MOTIVO\n"
                                  " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
                                  "   AND ATIVO = 1"));
    q->ParamByName(QStringLiteral("TIPO_EMISSAO"))->SetAsString(TipoEmissao);
    // A date of zero or before: no contingency date.
    const bool semData = !Data_Contingencia.isValid() || sys::dateTimeToDays(Data_Contingencia) <= 0;
    // The date travels as text, day first and with a 24-hour clock, and FORMAT_DATE_PDV receives
    // it; the layout here and that function have to agree. Without a date NULL is bound.
    q->ParamByName(QStringLiteral("CONTINGENCIA_DATA"))
        ->SetValue(semData ? QVariant() : QVariant(Data_Contingencia.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))));
    q->ParamByName(QStringLiteral("CONTINGENCIA_MOTIVO"))->SetAsString(Motivo_Contingencia);
    q->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(Codigo_Empresa);
    q->ExecSQL();
    // Commits whichever transaction is open on the connection, the caller's included, so the
    // caller's pending work becomes permanent with it.
    if (db->InTransaction())
        db->Commit();
}

void TF_eDoc::InserirLogTipoEmissao(double SequencialPDV, const QString &TipoEmissao, double IdUsuario, double CodigoEmpresa, const QString &Motivo,
                                    const QString &Usuario, const QString &ContingenciaForma, TTipoConexao TipoConexao)
{
    TDatabase *db = TipoConexao == TTipoConexao::tcBDE ? TDatabase::FindDatabase(QStringLiteral("Data_Base")) : conexaoCupom();
    std::unique_ptr<TQuery> pdvs(new TQuery(this));
    pdvs->SetDatabaseName(db->DatabaseName());
    // Narrower than the update above: only active points of sale in ONLINE integration get a log
    // row.
    pdvs->SQL.SetText(QStringLiteral("SELECT /*PRG#4304*/ SEQUENCIAL_PDV, CONTINGENCIA_DATA FROM NOVRA_PDV.PDV\n"
                                     " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA AND ATIVO = 1 AND MODO_INTEGRACAO = 'ONLINE'\n"
                                     " ORDER BY SEQUENCIAL_PDV"));
    pdvs->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(CodigoEmpresa);
    pdvs->Open();
    std::unique_ptr<TQuery> q(new TQuery(this));
    q->SetDatabaseName(db->DatabaseName());
    q->SQL.SetText(QStringLiteral("INSERT /*PRG#4305*/ INTO NOVRA_PDV.PDV_LOG_TIPO_EMISSAO\n"
                                  "  (ID_PDV_LOG_TIPO_EMISSAO, SEQUENCIAL_PDV, DATA, MOTIVO, TIPO_EMISSAO, USUARIO, ID_USUARIO, CONTINGENCIA_FORMA)\n"
                                  "VALUES (NOVRA_PDV.SQ_PDV_LOG_TIPO_EMISSAO.NEXTVAL, :SEQUENCIAL_PDV, NVL(:DATA, SYSDATE), :MOTIVO, :TIPO_EMISSAO,\n"
                                  "        :USUARIO, :ID_USUARIO, :CONTINGENCIA_FORMA)"));
    // Remembers whether the transaction was started here, because only then may the error path
    // roll it back.
    const bool proprio = !db->InTransaction();
    if (proprio)
        db->StartTransaction();
    try {
        for (pdvs->First(); !pdvs->Eof(); pdvs->Next()) {
            const double pdv = pdvs->FieldByName(QStringLiteral("SEQUENCIAL_PDV"))->AsFloat();
            // The PDV that made the change logs its reason unaltered. For the others, a change by
            // PDV 3 reads "Tipo Emissão Alterado pelo PDV:  3 Motivo: ..." cut to 256 characters.
            // The 'f' format with no decimals keeps large numbers out of exponent notation, such
            // as 1234567 turning into 1.23457e+06.
            const QString motivo = pdv == SequencialPDV ? Motivo
                                                        : (QStringLiteral("Tipo Emissão Alterado pelo PDV:  ") + QString::number(SequencialPDV, 'f', 0) +
                                                           QStringLiteral(" Motivo: ") + Motivo)
                                                              .left(256);
            // The same statement serves each pass, so every parameter is set anew; one left out
            // would carry the value of the previous PDV.
            q->ParamByName(QStringLiteral("SEQUENCIAL_PDV"))->SetAsFloat(pdv);
            // Passed as a variant to keep a NULL date, which the statement's NVL replaces with
            // SYSDATE.
            q->ParamByName(QStringLiteral("DATA"))->SetValue(pdvs->FieldByName(QStringLiteral("CONTINGENCIA_DATA"))->Value());
            q->ParamByName(QStringLiteral("MOTIVO"))->SetAsString(motivo);
            q->ParamByName(QStringLiteral("TIPO_EMISSAO"))->SetAsString(TipoEmissao);
            q->ParamByName(QStringLiteral("USUARIO"))->SetAsString(Usuario);
            q->ParamByName(QStringLiteral("ID_USUARIO"))->SetAsFloat(IdUsuario);
            q->ParamByName(QStringLiteral("CONTINGENCIA_FORMA"))->SetAsString(ContingenciaForma);
            q->ExecSQL();
        }
        db->Commit();
    } catch (...) {
        // Drops the rows of a half-written log when the transaction is this method's own; one
        // opened by the caller is left for the caller to end. The error is then rethrown
        // unchanged.
        if (proprio && db->InTransaction())
            db->Rollback();
        throw;
    }
}

// --- The server's date -------------------------------------------------------------------------

QDateTime TF_eDoc::ServerDate()
{
    // The pointer frees the query that consultaCupom() hands over, also when Open raises. The time
    // is the clock of the coupon database, not that of this computer.
    std::unique_ptr<TQuery> q(consultaCupom());
    q->SQL.SetText(QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL"));
    q->Open();
    return q->Fields(0)->AsDateTime();
}

QDateTime TF_eDoc::fDataServidor()
{
    try {
        return ServerDate();
    } catch (const std::exception &) {
        // Replaces the cause with one fixed message, the missing-connection text of conexaoCupom()
        // included. Call ServerDate() directly where the cause matters.
        throw Exception(QStringLiteral("Erro ao buscar a Data Servidor"));
    }
}
