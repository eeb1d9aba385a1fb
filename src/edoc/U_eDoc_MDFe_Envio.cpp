// MDF-e at the document manager: "Envia" puts the ticked manifests into one batch of TX2 text and
// applies each consulted answer; "Resolve" settles the manifests left in processing; the service's
// status and the Normal/Contingência mode; the situation setters; and the events of an authorised
// manifest: cancellation, closing and a further driver.
#include "edoc/U_eDoc.h"
#include "edoc/U_eDoc_Transacao.h"
#include "edoc/U_eDocCancelamento.h"
#include "edoc/U_eDoc_Replicacao.h"
#include "edoc/U_eDoc_SQL.h"

#include "db/Database.h"
#include "db/DatabaseError.h"
#include "framework/U_PesquisaGlobal5.h"
#include "module/DataModule_Library.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"

#include <QRegularExpression>
#include <QSignalBlocker>

namespace {

using edoc_sql::abre;

// Green marks an accepted outcome in the progress log; red and black from clr mark failures and
// neutral steps.
const QColor kVerde(0, 128, 0);

// The fields of every consultation of one manifest, in the order the answer reader cuts them.
const char *const kCamposConsultaMDFe =
    "nprotenvio,chave,cstat,motivo,situacao,envemail,email,dtCancelamento,dtAutorizacao,nmdf,serie,nprotcanc,dtencerramento,nprotenc";

// The database's date and time with the connection's offset, as the events carry it.
const char *const kDataHoraEvento = "TO_CHAR(SYSDATE, 'YYYY-MM-DD') || 'T' || TO_CHAR(SYSDATE, 'HH24:MI:SS') || SESSIONTIMEZONE";

using edoc_transacao::banco;
using edoc_transacao::confirmaTransacao;
using edoc_transacao::desfazTransacao;
using edoc_transacao::iniciaTransacao;

// One statement on a manifest, committed unless `comCommit` is false; a failure raises
// `mensagem`, a line break and the database's text.
void executa(QObject *dono, const QString &sql, const QList<QPair<QString, QVariant>> &parametros, const QString &mensagem, bool comCommit = true)
{
    // EAbort is caught ahead of the general handler, so an abort travels on unchanged and is not
    // dressed up with mensagem.
    try {
        TQuery q(dono);
        q.SetDatabaseName(QStringLiteral("Data_Base"));
        q.SQL.SetText(sql);
        // Binding goes by name, so the order of the pairs does not matter, but each name must
        // occur as a parameter in the SQL text.
        for (const auto &p : parametros)
            q.ParamByName(p.first)->SetValue(p.second);
        q.ExecSQL();
        // With comCommit false the statement joins the transaction the caller has open, and the
        // caller must confirm or undo it. validaRetornoCancelamentoMDFe relies on this.
        if (comCommit)
            confirmaTransacao();
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        throw Exception(mensagem + QLatin1Char('\r') + QString::fromUtf8(e.what()));
    }
}

// Cuts a service answer at any kind of line break and drops blank lines: "a\r\n\r\nb" gives "a"
// and "b". The lines kept are not trimmed, and an empty answer gives an empty list, so callers
// must test before taking the first.
QStringList linhas(const QString &texto)
{
    QStringList l;
    for (const QString &s : texto.split(QRegularExpression(QStringLiteral("\r\n|\n|\r"))))
        if (!s.trimmed().isEmpty())
            l << s;
    return l;
}

// "|" and ";" separate the service's values; blanks are what the labels show.
QString limpa(QString s) { return s.replace(QLatin1Char('|'), QLatin1Char(' ')).replace(QLatin1Char(';'), QLatin1Char(' ')).trimmed(); }

// Just the value is encoded; nome goes out as written and must be plain Latin-1. The encoding is
// what lets a typed text such as the justification contain "&" or "=" without being read as
// another field.
QString campoForm(const char *nome, const QString &valor) { return QString::fromLatin1(nome) + QLatin1Char('=') + CodificaURL(valor); }

// Returns the query closed and with its parameters unset. Callers keep the pointer in a member of
// the form and create it once, then close, bind and open it again for each manifest.
TQuery *consultaMDFe(QObject *dono, const char *nome, const QString &sql)
{
    auto *q = new TQuery(dono);
    q->SetName(QString::fromLatin1(nome));
    q->SetDatabaseName(QStringLiteral("Data_Base"));
    q->SQL.SetText(sql);
    return q;
}

// The commands of the tab: the buttons off while one runs, on again however it ends.
void comBotoes(TF_eDoc *f, const std::function<void()> &comando)
{
    f->habilitarBotoes(false, false);
    try {
        comando();
    } catch (...) {
        // The buttons come back on before the exception goes on, so the caller still receives the
        // error, EAbort included.
        f->habilitarBotoes(true, false);
        throw;
    }
    f->habilitarBotoes(true, false);
}

}  // namespace

// --- Sending ---------------------------------------------------------------------------------

bool TF_eDoc::verificaSituacaoMDFe(const QString &operacao)
{
    // "E" asks for the sending rules; any other text is taken as a resolve. Sending wants every
    // manifest in 'D', resolving wants every one in 'P'.
    const bool envio = operacao == QLatin1String("E");
    // The checks do not stop at the first failure: each one shows its own message and clears ok,
    // so the user may see up to three in a row.
    bool ok = true;
    if (!Q_MDFeSelecionado->Active() || Q_MDFeSelecionado->IsEmpty()) {
        MessageBox(QStringLiteral("Atenção! Selecione um MDFe para prosseguir! "), Caption(), MB_OK | MB_ICONWARNING);
        ok = false;
    }
    // The situations are read from the table for the ids listed in NOVRA.CLAUSULA_IN under CHAVE
    // 1, so that list must already hold the current selection. NVL turns a null situation into a
    // blank; without it the comparison would give null and such a manifest would slip through.
    auto fora = abre(this,
                     QStringLiteral("SELECT /*PRG#4222*/ M.ID_MDFE FROM NOVRA_FIS.MDFE M\n"
                                    " WHERE M.ID_MDFE IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 1)\n"
                                    "   AND NVL(M.SITUACAO_MDFE, ' ') <> :situacao"),
                     {{QStringLiteral("situacao"), envio ? QStringLiteral("D") : QStringLiteral("P")}});
    if (!fora->IsEmpty()) {
        MessageBox(envio ? QStringLiteral("Atenção! Somente é permitido enviar MDFe em Digitação!\rUtilize o botão resolver caso tenha MDFe em Processamento.")
                         : QStringLiteral("Atenção! Somente é permitido resolver MDFe em Processamento!\rUtilize o botão enviar caso tenha MDFe em Digitação."),
                   Caption(), MB_OK | MB_ICONWARNING);
        ok = false;
    }
    // A contingency sending needs a written reason, because setarFormaEmissaoMDFe stores it with
    // the manifest. A reason made of blanks counts as missing.
    if (envio && formaEmissaoMDFe().codigo == 2 && motivoContingencia().trimmed().isEmpty()) {
        MessageBox(QStringLiteral("Atenção! Informe o motivo da Contingência para prosseguir! "), Caption(), MB_OK | MB_ICONWARNING);
        ok = false;
    }
    return ok;
}

// Checks the notes, then the manifests, then asks for the service's status and hands the selection
// to gerarLoteMDFe. Once the batch has begun, every way out reloads the grid through
// marcarSelecionadosMDFe, since the situations may have changed even when the batch failed.
void TF_eDoc::enviarMDFe(TQuery *selecao)
{
    // The notes of every selected manifest's load list, not only the first one's.
    auto pendente = abre(this,
                         QStringLiteral("SELECT /*PRG#4222*/ M.NUMERO_MDFE, F.NUMERO_DOCUMENTO\n"
                                        "  FROM NOVRA_FIS.MDFE M\n"
                                        "  JOIN NOVRA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_ROMANEIO = M.SEQUENCIAL_ROMANEIO\n"
                                        "  JOIN NOVRA_NFE.NOTA_FISCAL F ON F.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL\n"
                                        " WHERE M.ID_MDFE IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 1)\n"
                                        "   AND NVL(F.SITUACAO, ' ') NOT IN ('A', 'T', 'C')\n"
                                        "   AND NOT (NVL(F.SITUACAO, ' ') = 'D' AND NVL(F.FORMA_EMISSAO, 0) = 2)\n"
                                        " ORDER BY M.NUMERO_MDFE, F.NUMERO_DOCUMENTO"),
                         {});
    // A note passes when its situation is 'A', 'T' or 'C', or when it is 'D' with emission form 2;
    // a null situation counts as pending. One pending note stops the whole selection, and the
    // message names the first manifest by number.
    if (!pendente->IsEmpty()) {
        MessageBox(QStringLiteral("Atenção! Não foi possível transmitir MDFe: Documento ") + pendente->FieldByName(QStringLiteral("NUMERO_MDFE"))->AsString() +
                       QStringLiteral("\rPossui nota(s) em que a situação não está Autorizada, Cancelada ou Contingência."),
                   Caption(), MB_OK | MB_ICONWARNING);
        throw EAbort();
    }
    if (!verificaSituacaoMDFe(QStringLiteral("E")))
        return;
    try {
        if (!selecao->IsEmpty())
            consultarStatusMDFe();
        // The log is cleared after the status consultation, so it holds just the lines of this
        // batch.
        RichProgresso->Clear();
        gerarLoteMDFe(selecao);
        exibirLog(QString(), clr::clBlack);
        marcarSelecionadosMDFe(selecao);
    } catch (const EAbort &) {
        marcarSelecionadosMDFe(selecao);
        throw;
    } catch (const std::exception &e) {
        marcarSelecionadosMDFe(selecao);
        // Ordinary errors end here as a red line in the log; EAbort is the one that goes on to the
        // button's handler.
        exibirLog(QString::fromUtf8(e.what()), clr::clRed);
    }
}

double TF_eDoc::proximoLoteMDFe() { return ProximoSequencial(QStringLiteral("novra_fis.sq_mdfe_numero_lote")); }

TRetornoManager TF_eDoc::gerarLoteMDFe(TQuery *selecao)
{
    // Holds the answer of the last manifest applied without error. It stays as constructed when no
    // consulted line matched the selection.
    TRetornoManager ultimo;
    try {
        QString automatico;
        consultarNumeroAutomatico(QStringLiteral("MDFE"), automatico);
        // With automatic numbering on in the manager the batch is refused before anything is
        // written, so no manifest changes its emission form or situation.
        if (automatico.trimmed() == QLatin1String("1"))
            throw Exception(QStringLiteral("Atenção! Operação não permitida!\r    O ducumento MDF-e está com numeração\r      automática ativa no ManagerEdoc."));
        exibirLog(QStringLiteral("Montando lote de envio MDFe..."), clr::clBlack);
        m_csrtAusenteAvisado.clear();  // a missing technician code is said once per batch
        // One batch number is shared by all the manifests of this sending and is passed to the
        // writer of the texts.
        const double lote = proximoLoteMDFe();
        // The format line must come first; the text of each manifest is added after it and the
        // whole list is joined with CR LF when it is posted.
        QStringList texto{QStringLiteral("Formato=tx2")};
        // The manifests take their emission form; each is marked in process as its text is begun
        // (the texts are written from one reading per table), so a manifest whose text fails
        // stops the batch with those after it unmarked.
        std::vector<TMDFe> mdfes;
        QStringList numeros;
        // This pass commits the emission form of each manifest one by one, so an error halfway
        // leaves the earlier ones already updated. numeros is filled in step with mdfes, and the
        // same index serves both.
        for (selecao->First(); !selecao->Eof(); selecao->Next()) {
            TMDFe m;
            m.id_mdfe = selecao->FieldByName(QStringLiteral("ID_MDFE"))->AsInteger();
            setarFormaEmissaoMDFe(m);
            mdfes.push_back(m);
            numeros << selecao->FieldByName(QStringLiteral("NUMERO_MDFE"))->AsString();
        }
        // The pointers are taken in a second loop, after mdfes is complete: a push_back could move
        // the elements and leave earlier pointers dangling. mdfes must not grow from here until
        // the texts are written.
        std::vector<TMDFe *> textos;
        for (TMDFe &m : mdfes)
            textos.push_back(&m);
        // The answers below are told with the last manifest's emission form, as it was built last.
        TMDFe rMDFe;
        gerarTX2MDFes(
            textos, lote,
            [&](TMDFe &m) {
                texto << m.MDFe;
                // The position in numeros comes from the distance between m and the start of the
                // vector: the third element gives 2. This holds because the callback receives the
                // very elements of mdfes, not copies.
                exibirLog(QStringLiteral("MDFe ") + numeros.at(int(&m - mdfes.data())) + QStringLiteral(" adicionado ao lote."), clr::clBlack);
                rMDFe = m;
            },
            [&](TMDFe &m) { setarSituacaoMDFeProcessamento(m.id_mdfe); });
        exibirLog(QStringLiteral("Enviando Lote...aguardando retorno da SEFAZ"), clr::clBlack);
        const QString envio = managerPost(QStringLiteral("mdfe/envia"), {QStringLiteral("arquivo=") + CodificaURL(texto.join(QStringLiteral("\r\n")))});
        // A refusal by the service raises here, when the manifests are already marked 'P' and
        // committed. They are then settled with the resolve command, which takes manifests in that
        // situation.
        validaException(envio);

        // A contingency line starts with the key; any other has it in its second field.
        QStringList consultas;
        for (QString linha : linhas(envio)) {
            // A line without the delimiter is kept whole.
            if (!linha.contains(QLatin1String("999")) && !linha.toUpper().contains(QStringLiteral("CONTINGÊNCIA"))) {
                // Drops the first field so that the key comes to the front. With a comma as the
                // delimiter, "77,KEY,text" becomes "KEY,text", and the cut below then takes "KEY".
                const int i = delimitador.isEmpty() ? -1 : int(linha.indexOf(delimitador));
                if (i >= 0)
                    linha = linha.mid(i + delimitador.size());
            }
            // An empty delimiter is tested apart because indexOf finds an empty text at position
            // 0, which would cut every key down to nothing.
            const int fim = delimitador.isEmpty() ? -1 : int(linha.indexOf(delimitador));
            const QString chave = (fim < 0 ? linha : linha.left(fim)).trimmed();
            if (chave.isEmpty())
                continue;
            // The answer to the sending supplies just the keys; the outcome of each manifest is
            // read by this consultation. The fields of kCamposConsultaMDFe come first and nlote is
            // added at the end, so the positions of the others do not move.
            const QString resposta = managerGet(QStringLiteral("mdfe/consulta?Campos=") + QString::fromLatin1(kCamposConsultaMDFe) +
                                                QStringLiteral(",nlote&Visao=TspdMDFe&Filtro=chave=") + CodificaURL(chave));
            validaException(resposta);
            // The answers are all gathered before the first one is applied. If a consultation
            // raises, the loop below does not run and the manifests of the batch keep the
            // situation 'P'.
            consultas << linhas(resposta);
        }

        for (const QString &linha : consultas) {
            try {
                // The key is the second field asked for, after nprotenvio, hence section 1 counted
                // from 0.
                const QString chave = linha.section(delimitador, 1, 1).trimmed();
                // Locate also moves the selection to the manifest of this key, and the next line
                // reads its id from that row. An answer whose key is not in the selection is
                // passed over.
                if (chave.isEmpty() || !selecao->Locate(QStringLiteral("CHAVE_ACESSO"), chave))
                    continue;
                const int id = selecao->FieldByName(QStringLiteral("ID_MDFE"))->AsInteger();
                TRetornoManager r;
                tratarRetornoManager(id, chave, false, rMDFe.descricaoFormaEmissao, linha, r);
                // With descartar false, an answer in situation 'D' changes no situation here and
                // the service's copy is kept.
                aplicarRetornoMDFe(r, false);
                exibirRetornoMDFe(r);
                ultimo = r;
            } catch (const EAbort &) {
                throw;
            } catch (const std::exception &e) {
                try {
                    setarFormaEmissaoMDFe(rMDFe);
                } catch (const EAbort &) {
                    throw;
                } catch (const std::exception &) {
                }
                exibirLog(QString::fromUtf8(e.what()), clr::clRed);
            }
        }
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        // Every standard exception leaves as the form's own Exception with the same text, which
        // enviarMDFe writes to the log.
        throw Exception(QString::fromUtf8(e.what()));
    }
    return ultimo;
}

// The mode is read from the combo on the screen: index 1 gives code 2, and any other index, no
// selection included, gives code 1. lerStatusMDFe keeps the combo in line with the service, so the
// status should be consulted before this is relied on.
TFormaEmissao TF_eDoc::formaEmissaoMDFe()
{
    TFormaEmissao f;
    if (comboModo->currentIndex() == 1) {
        f.codigo = 2;
        f.descricao = QStringLiteral("CONTINGENCIA");
    } else {
        f.codigo = 1;
        f.descricao = QStringLiteral("NORMAL");
    }
    // The reason is filled in for the normal mode too; it is the callers that use it just when the
    // code is 2.
    f.MotivoContingencia = motivoContingencia();
    return f;
}

// Writes the screen's current mode to the manifest's row and its description to rMDFe, where the
// reading of the answers finds it. Needs id_mdfe already set in rMDFe.
void TF_eDoc::setarFormaEmissaoMDFe(TMDFe &rMDFe)
{
    const TFormaEmissao f = formaEmissaoMDFe();
    rMDFe.descricaoFormaEmissao = f.descricao;
    const bool contingencia = f.codigo == 2;
    try {
        TQuery q(this);
        q.SetDatabaseName(QStringLiteral("Data_Base"));
        q.SQL.SetText(QStringLiteral("BEGIN UPDATE /*PRG#4222*/ NOVRA_FIS.MDFE SET FORMA_EMISSAO = :forma, CONTINGENCIA_DATA = :data,\n"
                                     "       CONTINGENCIA_JUSTIFICATIVA = :motivo WHERE ID_MDFE = :id_mdfe; COMMIT; END;"));
        q.ParamByName(QStringLiteral("forma"))->SetAsInteger(f.codigo);
        // Outside contingency both the date and the reason are bound as null, which wipes what an
        // earlier contingency attempt left in the row.
        q.ParamByName(QStringLiteral("data"))->SetValue(contingencia ? QVariant(DataHoraServidor()) : QVariant());
        q.ParamByName(QStringLiteral("motivo"))->SetValue(contingencia ? QVariant(f.MotivoContingencia) : QVariant());
        q.ParamByName(QStringLiteral("id_mdfe"))->SetAsInteger(rMDFe.id_mdfe);
        q.ExecSQL();
        confirmaTransacao();
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        // The rollback comes before the new exception so that the failed statement does not leave
        // a transaction open for the next command.
        desfazTransacao();
        throw Exception(QStringLiteral("Problemas ao setar a forma de Emissão do MDFe! ") + QString::fromUtf8(e.what()));
    }
}

// --- Commands of the tab ---------------------------------------------------------------------

void TF_eDoc::ligaComandosMDFe()
{
    // The shared buttons take the MDF-e branch while the tab is active.
    auto ramo = [this](TButton *botao, const std::function<void()> &mdfe) {
        // The handler already on the button is kept and called while another tab is active. The
        // other documents' handlers must therefore be assigned before this method runs; one
        // assigned later would replace the MDF-e branch.
        const TNotifyEvent outro = botao->OnClick;
        botao->OnClick = [this, outro, mdfe](QObject *s) {
            if (abaMDFeAtiva())
                comBotoes(this, mdfe);
            else if (outro)
                outro(s);
        };
    };
    // The selection is taken at the click, inside comBotoes, so the buttons are already off while
    // it is read.
    ramo(btnEnvia, [this] { enviarMDFe(selecionarMDFe()); });
    ramo(btnResolve, [this] { resolverMDFe(selecionarMDFe()); });
    // These two commands belong to the MDF-e alone, so their handlers are assigned outright, with
    // no earlier one to fall back on.
    btnEncerra->OnClick = [this](QObject *s) { btnEncerraClick(s); };
    btnInserirCondutor->OnClick = [this](QObject *s) { btnInserirCondutorClick(s); };
}

// --- Answers ---------------------------------------------------------------------------------

TRetornoManager TF_eDoc::consultarMDFe(const QString &chave, double id_mdfe)
{
    // The connection stays the one the tab made for the manifest's issuer.
    const QString resposta = managerGet(QStringLiteral("mdfe/consulta?limite=1&Campos=") + QString::fromLatin1(kCamposConsultaMDFe) +
                                        QStringLiteral("&Visao=TspdMDFe&Filtro=chave=") + CodificaURL(chave));
    validaException(resposta);
    const QStringList l = linhas(resposta);
    TRetornoManager r;
    // An answer without lines is passed on as an empty text, so first() is not called on an empty
    // list.
    lerRetornoManager(l.isEmpty() ? QString() : l.first(), r, id_mdfe);
    return r;
}

// Turns the one-letter situation of an answer into the matching change in the database. Any other
// letter, or an empty one, touches nothing but the stored XML.
void TF_eDoc::aplicarRetornoMDFe(const TRetornoManager &retorno, bool descartar)
{
    // The XML is stored before the situation changes. If storing it raises, the manifest keeps its
    // previous situation and can be handled again.
    gravarXMLMDFe(retorno);
    const QString s = retorno.situacao;
    if (s == QLatin1String("E")) {
        setarSituacaoMDFeEncerrado(retorno);
    } else if (s == QLatin1String("A")) {
        // The setters for 'A' and 'E' take the whole answer because they also store its date and
        // protocol; the others need just the id, or the id and the key.
        setarSituacaoMDFeAutorizado(retorno);
    } else if (s == QLatin1String("G")) {
        setarSituacaoMDFeDenegado(retorno.id_documento);
    } else if (s == QLatin1String("C")) {
        // The cancellation setter consults the service again by this key to fetch the date and the
        // cancellation XML.
        setarSituacaoMDFeCancelado(retorno.id_documento, retorno.chaveAcesso);
    } else if (s == QLatin1String("P")) {
        setarSituacaoMDFeProcessamento(retorno.id_documento);
    } else if (s == QLatin1String("D") && descartar) {
        // The manifest goes back to entry before the service's copy is discarded. If the discard
        // fails, the error goes up but the manifest is already open for correction.
        setarSituacaoMDFeDigitacao(retorno.id_documento);
        descartarMDFe(retorno.chaveAcesso);
    }
}

// Uses the XML that came with the answer and asks the service for it just when there is none. A
// failed request is taken as no XML, so it does not hold back the situation; a failed update does
// raise.
void TF_eDoc::gravarXMLMDFe(const TRetornoManager &retorno)
{
    QString xml = retorno.xmlDestinatario;
    try {
        if (xml.isEmpty())
            xml = managerGet(QStringLiteral("mdfe/consulta?limite=1&Campos=xml&Visao=TspdMDFe&Filtro=chave=") + CodificaURL(retorno.chaveAcesso));
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &) {
        xml.clear();
    }
    // A service exception in place of the document is stored as two blanks.
    if (xml.contains(QLatin1String("EXCEPTION"), Qt::CaseInsensitive))
        xml = QStringLiteral("  ");
    // Nothing to store leaves the column as it is, so an XML kept earlier is not wiped by an empty
    // answer.
    if (xml.isEmpty())
        return;
    executa(this, QStringLiteral("UPDATE /*PRG#4222*/ NOVRA_FIS.MDFE SET ARQUIVO_MDFE = :xml WHERE ID_MDFE = :id_mdfe"),
            {{QStringLiteral("xml"), xml}, {QStringLiteral("id_mdfe"), retorno.id_documento}}, QStringLiteral("Problemas ao setar o XML no MDFe!"));
}

// Writes one line for the user, coloured by situation: green for 'A' and 'E', red for 'P', 'D' and
// 'G', black for the rest. Manifest 12 with code 100 reads "MDFe: 12 : Resultado: 100  " and then
// the description.
void TF_eDoc::exibirRetornoMDFe(const TRetornoManager &retorno)
{
    const QString s = retorno.situacao;
    const QString inicio = QStringLiteral("MDFe: ") + retorno.numero_documento + QStringLiteral(" : Resultado: ");
    // A contingency manifest still in process is an expected outcome, so it is green, unlike the
    // red 'P' of the normal mode. This test must come before the general one for 'P'. Both cases
    // here leave the return code out of the line.
    if ((s == QLatin1String("P") && retorno.descricaoFormaEmissao == QLatin1String("CONTINGENCIA")) || s == QLatin1String("C")) {
        exibirLog(inicio + retorno.descricaoRetorno, kVerde);
        return;
    }
    const QString texto = inicio + retorno.codigoRetorno.trimmed() + QStringLiteral("  ") + retorno.descricaoRetorno;
    if (s == QLatin1String("P") || s == QLatin1String("D") || s == QLatin1String("G"))
        exibirLog(texto, clr::clRed);
    else if (s == QLatin1String("A") || s == QLatin1String("E"))
        exibirLog(texto, kVerde);
    else
        exibirLog(texto, clr::clBlack);
}

// Asks the service to drop its copy of the manifest. It touches no table, so callers that want the
// manifest back in entry must set that themselves.
void TF_eDoc::descartarMDFe(const QString &chave)
{
    try {
        validaException(managerPost(QStringLiteral("mdfe/descarta"), {QStringLiteral("chaveNota=") + CodificaURL(chave)}));
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        throw Exception(QStringLiteral("Problemas ao descartar MDFe do Manager e-Doc!") + QString::fromUtf8(e.what()));
    }
}

// Reopens the grid to show the new situations and ticks again the rows that were selected. The ids
// are gathered before the grid is closed, and the rows are found by id because their positions may
// differ after the reload.
void TF_eDoc::marcarSelecionadosMDFe(TDataSet *selecao)
{
    try {
        QStringList ids;
        // A closed selection gives an empty list of ids; the grid is still reloaded.
        if (selecao->Active())
            for (int r = 0; r < selecao->rowCount(); ++r)
                ids << selecao->rowValue(r, selecao->FieldByName(QStringLiteral("ID_MDFE"))->Index()).toString();
        Q_MDFe->Close();
        Q_MDFe->Open();
        marcaLinhas(Q_MDFe, QStringLiteral("ID_MDFE"), ids, [](int) { return 1; });
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        // A failure to reload is written to the log and not raised. This method also runs inside
        // error handlers, where a new exception would hide the first one.
        exibirLog(QString::fromUtf8(e.what()), clr::clBlack);
    }
}

// --- Resolve ---------------------------------------------------------------------------------

void TF_eDoc::resolverMDFe(TQuery *selecao)
{
    RichProgresso->Clear();
    // Resolving is refused in contingency, before any table is read or the service is called.
    if (formaEmissaoMDFe().codigo != 1) {
        MessageBox(QStringLiteral("Atenção! Somente é possível utilizar o Resolve no modo Normal!"), Caption(), MB_OK | MB_ICONWARNING);
        return;
    }
    if (!verificaSituacaoMDFe(QStringLiteral("R")))
        return;
    try {
        if (!selecao->IsEmpty())
            consultarStatusMDFe();
        // Ids and keys are copied out first, so the loop that talks to the service does not depend
        // on the cursor of the selection.
        QList<QPair<int, QString>> manifestos;
        for (selecao->First(); !selecao->Eof(); selecao->Next())
            manifestos << qMakePair(selecao->FieldByName(QStringLiteral("ID_MDFE"))->AsInteger(),
                                    selecao->FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString().trimmed());
        for (const auto &m : manifestos) {
            // Ordinary errors of one manifest are logged inside this call and the loop goes on to
            // the next; EAbort is what ends it early.
            resolverDocumentoMDFe(m.first, m.second);
            exibirLog(QString(), clr::clBlack);
        }
        marcarSelecionadosMDFe(selecao);
    } catch (const EAbort &) {
        marcarSelecionadosMDFe(selecao);
        throw;
    } catch (const std::exception &e) {
        marcarSelecionadosMDFe(selecao);
        exibirLog(QString::fromUtf8(e.what()), clr::clRed);
    }
}

// Consults the manifest first and asks the service to resolve it just when it is still pending,
// then applies and shows the result. Ordinary errors become a red line and r is returned as far as
// it was filled, so a return does not mean success.
TRetornoManager TF_eDoc::resolverDocumentoMDFe(int id_mdfe, const QString &chave)
{
    TRetornoManager r;
    try {
        exibirLog(QStringLiteral("Consultando MDFe ..."), clr::clBlack);
        r = consultarMDFe(chave, id_mdfe);
        // An empty situation counts as pending too. The value is trimmed and put in capitals
        // before the comparison, so " enviada " matches "ENVIADA".
        static const QStringList pendentes = {QStringLiteral("P"), QString(), QStringLiteral("REGISTRADA"), QStringLiteral("ENVIADA"), QStringLiteral("REJEITADA")};
        if (pendentes.contains(r.situacao.trimmed().toUpper())) {
            exibirLog(QStringLiteral("Setando parâmetros ..."), clr::clBlack);
            exibirLog(QStringLiteral("Resolvendo MDFe..."), clr::clBlack);
            try {
                validaException(managerPost(QStringLiteral("mdfe/resolve"), {QStringLiteral("chaveNota=") + CodificaURL(chave)}));
            } catch (const EAbort &) {
                throw;
            } catch (const std::exception &e) {
                // A resolve that fails puts the manifest back in entry to be sent again, and the
                // service's copy is discarded unless the service does not know it (it names the
                // missing handle by the CT-e's exception or by the manifest's own).
                const QString mensagem = QString::fromUtf8(e.what());
                // The return to entry is committed before the discard, so a discard that fails in
                // its turn does not leave the manifest in process.
                setarSituacaoMDFeDigitacao(id_mdfe);
                if (!mensagem.contains(QLatin1String("EspdManCTeHandleNotFoundException")) && !mensagem.contains(QLatin1String("EspdManMDFeHandleNotFoundException")))
                    descartarMDFe(chave);
                // The original error goes on to the outer handler, which logs it; the lines that
                // apply and show an answer are skipped.
                throw;
            }
            // The answer read before the resolve is out of date by now, so r is passed again to
            // receive the new one. No line of text is at hand here, unlike in gerarLoteMDFe, which
            // passes the one it consulted.
            tratarRetornoManager(id_mdfe, chave, true, QString(), QString(), r);
        } else if (r.descricaoRetorno.isEmpty()) {
            r.descricaoRetorno = QStringLiteral("MDFe Resolvido, faça as correções e transmita novamente");
        }
        exibirLog(QStringLiteral("Processando retorno..."), clr::clBlack);
        // With descartar true, an answer in 'D' sends the manifest back to entry and removes the
        // service's copy, which clears the way for a corrected sending.
        aplicarRetornoMDFe(r, true);
        exibirRetornoMDFe(r);
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        exibirLog(QString::fromUtf8(e.what()), clr::clRed);
    }
    return r;
}

// --- Situation setters -----------------------------------------------------------------------

void TF_eDoc::setarSituacaoMDFeProcessamento(double id_mdfe)
{
    // The block carries its own COMMIT, so it also ends whatever transaction is open on the
    // connection. Call it before iniciaTransacao, as cancelarMDFe does; a later rollback does not
    // take the 'P' back.
    executa(this,
            QStringLiteral("BEGIN UPDATE /*PRG#4222*/ NOVRA_FIS.MDFE SET SITUACAO_MDFE = 'P', USUARIO_TRANSMISSAO = TRIM(USER) WHERE ID_MDFE = :id_mdfe; "
                           "COMMIT; END;"),
            {{QStringLiteral("id_mdfe"), id_mdfe}}, QStringLiteral("Problemas ao setar a MDFe em processamento"));
}

void TF_eDoc::setarSituacaoMDFeDigitacao(double id_mdfe)
{
    // Going back to entry also resets the emission form to 1, so a manifest sent in contingency
    // starts again as normal. The form is written anew at the next sending.
    executa(this,
            QStringLiteral("BEGIN UPDATE /*PRG#4222*/ NOVRA_FIS.MDFE SET SITUACAO_MDFE = 'D', FORMA_EMISSAO = 1 WHERE ID_MDFE = :id_mdfe; COMMIT; END;"),
            {{QStringLiteral("id_mdfe"), id_mdfe}}, QStringLiteral("Problemas ao setar a MDFe em digitação"));
}

void TF_eDoc::setarSituacaoMDFeAutorizado(const TRetornoManager &retorno)
{
    // The answer must itself say 'A': the date and protocol stored below come from it and would
    // mean nothing for another situation.
    if (retorno.situacao != QLatin1String("A"))
        return;
    // The date arrives as text, day first with a 24-hour clock, and Oracle converts it; text in
    // another layout makes the update fail. An empty text is null to Oracle and leaves the date
    // empty.
    executa(this,
            QStringLiteral("BEGIN UPDATE /*PRG#4222*/ NOVRA_FIS.MDFE SET SITUACAO_MDFE = 'A',\n"
                           "       DATA_AUTORIZACAO = TO_DATE(:data_autorizacao, 'dd/MM/YYYY HH24:MI:ss'), NUMERO_PROTOCOLO = :numero_protocolo\n"
                           " WHERE ID_MDFE = :id_mdfe; COMMIT; END;"),
            {{QStringLiteral("data_autorizacao"), retorno.dataAutorizacao.trimmed()},
             {QStringLiteral("numero_protocolo"), retorno.protocolo.trimmed()},
             {QStringLiteral("id_mdfe"), retorno.id_documento}},
            QStringLiteral("Problemas ao setar a MDFe para Autorizada"));
}

// The situations 'G' and 'C' are written through ExecutaEmModoReplicacao instead of executa, and
// their SQL has no COMMIT of its own. Keep them on that path when changing the statement.
void TF_eDoc::setarSituacaoMDFeDenegado(double id_mdfe)
{
    try {
        ExecutaEmModoReplicacao(this, QStringLiteral("UPDATE /*PRG#4222*/ NOVRA_FIS.MDFE SET SITUACAO_MDFE = 'G' WHERE ID_MDFE = :id_mdfe"),
                                {{QStringLiteral("id_mdfe"), id_mdfe}});
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        // The rollback runs before the message is raised, so the connection is left ready for the
        // next command.
        desfazTransacao();
        throw Exception(QStringLiteral("Problemas ao setar a MDFe para Denegada\r") + QString::fromUtf8(e.what()));
    }
}

void TF_eDoc::setarSituacaoMDFeEncerrado(const TRetornoManager &retorno)
{
    // encerrarMDFe passes whatever its consultation returned, so this test is what keeps a
    // manifest that the service does not yet report as closed from being marked 'E'.
    if (retorno.situacao != QLatin1String("E"))
        return;
    executa(this,
            QStringLiteral("BEGIN UPDATE /*PRG#4222*/ NOVRA_FIS.MDFE SET SITUACAO_MDFE = 'E',\n"
                           "       DATA_ENCERRAMENTO = TO_DATE(:data_encerramento, 'dd/MM/YYYY HH24:MI:ss'),\n"
                           "       NUMERO_PROTOCOLO_ENCERRAMENTO = :protocolo, USUARIO_ENCERRAMENTO = USER\n"
                           " WHERE ID_MDFE = :id_mdfe; COMMIT; END;"),
            {{QStringLiteral("data_encerramento"), retorno.dataEncerramento.trimmed()},
             {QStringLiteral("protocolo"), retorno.protocoloEncerramento.trimmed()},
             {QStringLiteral("id_mdfe"), retorno.id_documento}},
            QStringLiteral("Problemas ao setar a MDFe para Enerrada"));
}

// Records a cancellation that the service already reports. It consults the manifest again for the
// date and fetches the XML before the update, so an error in the consultation leaves the row
// untouched.
void TF_eDoc::setarSituacaoMDFeCancelado(double id_mdfe, const QString &chave)
{
    try {
        const TRetornoManager r = consultarMDFe(chave, id_mdfe);
        const QString xml = buscarXMLCancelamentoMDFe(chave);
        // A missing XML is stored as null and does not stop the cancellation from being recorded,
        // since buscarXMLCancelamentoMDFe answers with an empty text when it fails.
        ExecutaEmModoReplicacao(this,
                                QStringLiteral("UPDATE /*PRG#4222*/ NOVRA_FIS.MDFE SET SITUACAO_MDFE = 'C', USUARIO_CANCELAMENTO = USER,\n"
                                               "       XML_CANCELAMENTO = :xml, DATA_CANCELAMENTO = TO_DATE(:data_cancelamento, 'DD/MM/YYYY HH24:MI:SS')\n"
                                               " WHERE ID_MDFE = :id_mdfe"),
                                {{QStringLiteral("xml"), xml.isEmpty() ? QVariant() : QVariant(xml)},
                                 {QStringLiteral("data_cancelamento"), r.dataCancelamento.trimmed()},
                                 {QStringLiteral("id_mdfe"), id_mdfe}});
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        desfazTransacao();
        throw Exception(QStringLiteral("Problemas ao setar a MDFe Cancelado\r") + QString::fromUtf8(e.what()));
    }
}

// Returns the cancellation document up to and including its end tag, or an empty text. Ordinary
// errors are swallowed on purpose of the result: the caller treats empty as "no document" and
// carries on.
QString TF_eDoc::buscarXMLCancelamentoMDFe(const QString &chave)
{
    static const QString fim = QStringLiteral("</procCancMDFe>");
    try {
        const QString resposta =
            managerGet(QStringLiteral("mdfe/consulta?limite=1&Campos=xmlcancdestinatario&Visao=TspdMDFe&Filtro=chave=") + CodificaURL(chave));
        validaException(resposta);
        const QString texto = resposta.mid(9);
        const int i = int(texto.indexOf(fim));
        // Without its end tag the document is incomplete: nothing of it is kept.
        if (i < 0) {
            exibirLog(QStringLiteral("XML de cancelamento do MDFe sem \"") + fim + QStringLiteral("\": não foi gravado."), clr::clRed);
            return QString();
        }
        // Whatever follows the end tag is cut off. With the tag found at position i, the length
        // kept is i plus the tag's own length, so the tag stays in the text.
        return texto.left(i + fim.size());
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &) {
        return QString();
    }
}

// --- Status and emission mode ----------------------------------------------------------------

void TF_eDoc::consultarStatusMDFe()
{
    // The refresh button doubles as the guard: while it is off, the call returns at once and the
    // labels and the mode stay as last read. This keeps commands in quick succession from asking
    // for the status each time.
    if (!btnAtualizaStatus->isEnabled())
        return;
    btnAtualizaStatus->setEnabled(false);
    exibirLog(QStringLiteral("Consultando Status do Serviço..."), clr::clBlack);
    const QString resposta = managerGet(QStringLiteral("mdfe/status"));
    // The certificate test comes before validaException, so an expired certificate ends the
    // consultation quietly here instead of being raised as a service error.
    const bool vencido = certificadoVencido(resposta);
    // Hiding the communication panel enables the buttons again: "Atualiza" waits for its timer.
    btnAtualizaStatus->setEnabled(false);
    if (vencido)
        return;
    validaException(resposta);
    lerStatusMDFe(resposta);
    // The log is emptied once the status has been read, so lines that must remain visible have to
    // be written after this call.
    RichProgresso->Clear();
    TimerAtualizaStatus->SetEnabled(true);
}

// Walks through the answer from left to right, cutting resto as it goes. The markers must
// therefore be looked for in the order in which the service writes them; a marker already passed
// cannot be found again.
void TF_eDoc::lerStatusMDFe(const QString &resposta)
{
    QString resto = resposta;
    // Moves resto past the marker and a further mais characters. When the marker is absent resto
    // stays where it was, and the next reading starts from the old place.
    auto apos = [&resto](const QString &marca, int mais) {
        const int i = int(resto.indexOf(marca));
        if (i >= 0)
            resto = resto.mid(i + marca.size() + mais);
    };
    // Reads up to the marker without moving resto; without the marker it takes all that is left.
    // From "X|MODOATUAL=Normal" the reading up to "MODOATUAL" gives "X", as limpa removes the
    // separator.
    auto ate = [&resto](const QString &marca) {
        const int i = int(resto.indexOf(marca));
        return limpa(i < 0 ? resto : resto.left(i));
    };
    apos(QStringLiteral("AMBIENTE="), 0);
    lblAmbiente->SetCaption(ate(QStringLiteral("MODOATUAL")));
    apos(QStringLiteral("MODOATUAL="), 0);
    // The mode has no end marker here, so its length is chosen by its start: "Normal|abc" contains
    // NORMAL within ten characters and is cut to the six letters "Normal"; another mode takes up
    // to twelve.
    const QString modo = (resto.left(10).toUpper().contains(QLatin1String("NORMAL")) ? resto.left(6) : resto.left(12)).trimmed();
    {
        // The service writes the normal mode "Normal"; any other text is a contingency.
        QSignalBlocker bloqueio(comboModo);
        // Signals are held back so that showing the service's mode is not mistaken for the user
        // choosing one.
        comboModo->setCurrentIndex(modo == QLatin1String("Normal") ? 0 : 1);
    }
    // As the combo's signals are blocked above, the box for the reason has to be shown or hidden
    // here by hand.
    GroupBoxMotivoContingencia->setVisible(comboModo->currentIndex() == 1);
    apos(QStringLiteral("NORMAL="), 4);
    lblSefaz->SetCaption(ate(QStringLiteral("[Estatística]")));
}

// Asks the service to change its mode and adjusts the screen just after the answer has passed both
// checks. In contingency the user is reminded of the reason, because verificaSituacaoMDFe refuses
// a sending without it.
void TF_eDoc::alterarModoMDFe(const QString &modo)
{
    try {
        RichProgresso->Clear();
        exibirLog(QStringLiteral("Solicitando alteração de modo ..."), clr::clBlack);
        const QString resposta = managerGet(QStringLiteral("mdfe/modo?Modo=") + CodificaURL(modo));
        exibirLog(QStringLiteral("recuperando retorno ..."), clr::clBlack);
        validaException(resposta);
        validarModo(resposta);
        if (modo.toUpper() != QLatin1String("NORMAL")) {
            GroupBoxMotivoContingencia->show();
            MessageBox(QStringLiteral("Modo de Emissão alterado com sucesso para Contingência \rInforme o Motivo da Contingência."), Caption(),
                       MB_OK | MB_ICONINFORMATION);
        } else {
            GroupBoxMotivoContingencia->hide();
            MessageBox(QStringLiteral("Modo de Emissão alterado com sucesso para Normal"), Caption(), MB_OK | MB_ICONINFORMATION);
        }
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        MessageBox(QStringLiteral("Problemas ao alterar Modo! Verifique a mensagem em vermelho no campo Progresso!\r") + QString::fromUtf8(e.what()), Caption(),
                   MB_OK | MB_ICONERROR);
        // After a failure the combo may show a mode the service did not accept, so the status is
        // read again to bring the screen back to the service's own mode.
        consultarStatusMDFe();
    }
}

// --- Cancellation ----------------------------------------------------------------------------

void TF_eDoc::verificaSelecaoCancelamentoMDFe(TQuery *selecao)
{
    // Counts from the cursor's present row, with no First, so the selection must arrive at its
    // first row. It ends at Eof, and later loops have to go back with First.
    QStringList numeros;
    int linhas = 0;
    for (; !selecao->Eof(); selecao->Next()) {
        ++linhas;
        const QString s = selecao->FieldByName(QStringLiteral("SITUACAO_MDFE"))->AsString();
        if (s != QLatin1String("A") && s != QLatin1String("E"))
            numeros << selecao->FieldByName(QStringLiteral("NUMERO_MDFE"))->AsString();
    }
    // One manifest outside the accepted situations stops the whole cancellation, and the message
    // lists all the numbers concerned. EAbort ends the command with no second message.
    if (!numeros.isEmpty()) {
        MessageBox(QStringLiteral("Não é permitido o cancelamento da(s) MDFe(s) ") + numeros.join(QLatin1Char(',')) +
                       QStringLiteral(" pois somente é permitido o cancelamento de MDFe Autorizadas! "),
                   Caption(), MB_OK | MB_ICONWARNING);
        throw EAbort();
    }
    if (linhas == 0) {
        MessageBox(QStringLiteral("Atenção! Selecione uma MDFe para prosseguir! "), Caption(), MB_OK | MB_ICONWARNING);
        throw EAbort();
    }
}

void TF_eDoc::gerenciaCancelamentoMDFe(TQuery *selecao)
{
    // The justification left from an earlier cancellation is cleared before the window opens. The
    // one typed now serves every manifest of the selection.
    F_eDocCancelamento->MemoJustificativaCancelamento->clear();
    F_eDocCancelamento->ShowModal();
    // Without confirmation nothing has been consulted or changed, and the selection stays as it
    // was.
    if (!m_dadosCancelamento.cancelamento_nota)
        return;
    consultarStatusMDFe();
    // The ids are copied before the first cancellation, so the loop does not depend on the
    // selection's cursor. An exception from one manifest ends the loop and leaves those after it
    // uncancelled.
    QList<double> ids;
    for (selecao->First(); !selecao->Eof(); selecao->Next())
        ids << selecao->FieldByName(QStringLiteral("ID_MDFE"))->AsFloat();
    for (double id : ids)
        cancelarMDFe(id);
    marcarSelecionadosMDFe(selecao);
}

void TF_eDoc::cancelarMDFe(double id_mdfe)
{
    // The query is created at the first cancellation and kept. %1 receives the expression for the
    // event's time, so the time is the database's, taken when the query is opened for each
    // manifest.
    if (!Q_CancelamentoMDFe)
        Q_CancelamentoMDFe = consultaMDFe(this, "Q_CancelamentoMDFe",
                                          QStringLiteral("SELECT /*PRG#4223*/ M.SITUACAO_MDFE, M.CHAVE_ACESSO, %1 DATA_HORA_EVENTO\n"
                                                         "  FROM NOVRA_FIS.MDFE M WHERE M.ID_MDFE = :ID_MDFE")
                                              .arg(QLatin1String(kDataHoraEvento)));
    Q_CancelamentoMDFe->Close();
    Q_CancelamentoMDFe->ParamByName(QStringLiteral("ID_MDFE"))->SetAsFloat(id_mdfe);
    Q_CancelamentoMDFe->Open();
    // The situation is read anew from the table, since the grid may be older than the data. A
    // manifest in another situation gets a message and a plain return, so the loop in
    // gerenciaCancelamentoMDFe goes on to the next.
    if (Q_CancelamentoMDFe->IsEmpty() || Q_CancelamentoMDFe->FieldByName(QStringLiteral("SITUACAO_MDFE"))->AsString() != QLatin1String("A")) {
        MessageBox(QStringLiteral("Atenção! Somente é permitido cancelar uma MDFe na situação \"Autorizada\"!"), Caption(), MB_OK | MB_ICONWARNING);
        return;
    }
    setarSituacaoMDFeProcessamento(id_mdfe);
    m_mensagemCancelamentoMDFe.clear();
    if (!m_dadosCancelamento.cancelamento_nota)
        return;
    try {
        exibirLog(QStringLiteral("Configurando Cancelamento..."), clr::clBlack);
        iniciaTransacao();
        const QStringList campos = {campoForm("ChaveNota", Q_CancelamentoMDFe->FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString().trimmed()),
                                    campoForm("Justificativa", m_dadosCancelamento.justificativa),
                                    campoForm("DHEvento", Q_CancelamentoMDFe->FieldByName(QStringLiteral("DATA_HORA_EVENTO"))->AsString())};
        exibirLog(QStringLiteral("Carregando dados Cancelamento..."), clr::clBlack);
        exibirLog(QStringLiteral("Recebendo Retorno..."), clr::clBlack);
        const QString resposta = managerPost(QStringLiteral("mdfe/cancela"), campos);
        validaException(resposta);
        // The protocol, the justification and the 'C' are written inside this transaction and
        // confirmed on the next line, so they are stored together or not at all.
        validaRetornoCancelamentoMDFe(resposta, id_mdfe);
        confirmaTransacao();
    } catch (const EAbort &) {
        desfazTransacao();
        throw;
    } catch (const std::exception &e) {
        desfazTransacao();
        throw Exception(QString::fromUtf8(e.what()));
    }
}

// Splits the answer into protocol, code and message at the first two delimiters. With ";" as the
// delimiter, "123;135;Ok" has them at 3 and 7, which gives "123", the three characters "135" and
// "Ok". Any further delimiter stays in the message.
QString TF_eDoc::validaRetornoCancelamentoMDFe(const QString &resposta, double id_mdfe)
{
    const QString d = delimitador;
    const int primeiro = d.isEmpty() ? -1 : int(resposta.indexOf(d));
    const int segundo = primeiro < 0 ? -1 : int(resposta.indexOf(d, primeiro + d.size()));
    const QString protocolo = primeiro < 0 ? resposta : resposta.left(primeiro);
    // Without a second delimiter the length is -1, which mid reads as "to the end", so the code
    // takes all the rest. Without a first one the code is empty and the answer is refused below.
    const QString codigo = primeiro < 0 ? QString() : resposta.mid(primeiro + d.size(), segundo < 0 ? -1 : segundo - primeiro - d.size());
    m_mensagemCancelamentoMDFe = segundo < 0 ? QString() : resposta.mid(segundo + d.size());
    // Any code other than 135 raises before the row is touched, and the caller rolls back. The
    // service's message is used for the error, or the whole answer when that message is blank.
    if (codigo.trimmed() != QLatin1String("135"))
        throw Exception(m_mensagemCancelamentoMDFe.trimmed().isEmpty() ? resposta : m_mensagemCancelamentoMDFe);
    // The caller's transaction commits it with the rest of the cancellation.
    executa(this,
            QStringLiteral("UPDATE /*PRG#4223*/ NOVRA_FIS.MDFE SET NUMERO_PROTOCOLO_CANCELAMENTO = :protocolo, JUSTIFICATIVA_CANCELAMENTO = :justificativa,\n"
                           "       USUARIO_CANCELAMENTO = TRIM(USER), SITUACAO_MDFE = 'C' WHERE ID_MDFE = :id_mdfe"),
            {{QStringLiteral("protocolo"), protocolo.trimmed()},
             {QStringLiteral("justificativa"), m_dadosCancelamento.justificativa},
             {QStringLiteral("id_mdfe"), id_mdfe}},
            QStringLiteral("Problemas ao setar a MDFe Cancelado"), false);
    exibirLog(QString(), kVerde);
    exibirLog(m_mensagemCancelamentoMDFe, kVerde);
    return codigo.trimmed();
}

// --- Closing ---------------------------------------------------------------------------------

void TF_eDoc::btnEncerraClick(QObject *) { encerrarFacade(); }

void TF_eDoc::encerrarFacade()
{
    // The question is asked and the buttons are switched off just while the MDF-e tab is active.
    if (!abaMDFeAtiva())
        return;
    if (MessageBox(QStringLiteral("Deseja realmente Encerrar esta(s) MDFe(s)?"), Caption(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    RichProgresso->Clear();
    comBotoes(this, [this] {
        try {
            // An ordinary error ends the closing of the remaining manifests. It is logged inside
            // the command, so comBotoes sees a normal end; EAbort still passes through.
            encerrarSelecionadosMDFe(selecionarMDFe());
        } catch (const EAbort &) {
            throw;
        } catch (const std::exception &e) {
            marcarSelecionadosMDFe(Q_MDFeSelecionado);
            exibirLog(QString(), clr::clRed);
            exibirLog(QString::fromUtf8(e.what()), clr::clRed);
        }
    });
}

void TF_eDoc::encerrarSelecionadosMDFe(TQuery *selecao)
{
    consultarStatusMDFe();
    // As in the cancellation, the ids are taken first and each manifest is then closed on its own,
    // so those closed before an error stay closed.
    QList<double> ids;
    for (selecao->First(); !selecao->Eof(); selecao->Next())
        ids << selecao->FieldByName(QStringLiteral("ID_MDFE"))->AsFloat();
    for (double id : ids)
        encerrarMDFe(id);
    marcarSelecionadosMDFe(selecao);
}

namespace {

// The manifest's event time, authorisation protocol and closing place (its issuer's own).
void abreEncerramento(TF_eDoc *f, double id_mdfe)
{
    // The state code is the first two digits of the municipality code padded to seven: 3550308
    // gives "35", and 123456 becomes "0123456" and gives "01". Without the padding, a lost leading
    // zero would shift the digits. The closing date falls back to today when the manifest has
    // none.
    if (!f->Q_EncerramentoMDFe)
        f->Q_EncerramentoMDFe = consultaMDFe(f, "Q_EncerramentoMDFe",
                                             QStringLiteral("SELECT /*PRG#4223*/ M.SITUACAO_MDFE, M.CHAVE_ACESSO, %1 DATA_HORA_EVENTO, M.NUMERO_PROTOCOLO,\n"
                                                            "       TO_CHAR(NVL(M.DATA_ENCERRAMENTO, SYSDATE), 'YYYY-MM-DD') DATA_ENCERRAMENTO_MDFE,\n"
                                                            "       SUBSTR(LPAD(M.EMITENTE_MUNICIPIO_CODIGO, 7, '0'), 1, 2) EMITENTE_UF_CODIGO_IBGE,\n"
                                                            "       M.EMITENTE_MUNICIPIO_CODIGO\n"
                                                            "  FROM NOVRA_FIS.MDFE M WHERE M.ID_MDFE = :ID_MDFE")
                                                 .arg(QLatin1String(kDataHoraEvento)));
    TQuery *q = f->Q_EncerramentoMDFe;
    // A query left open would still show the previous manifest, so it is closed before the new id
    // is bound. The event of a further driver uses this query as well; a change to its columns
    // affects both.
    q->Close();
    q->ParamByName(QStringLiteral("ID_MDFE"))->SetAsFloat(id_mdfe);
    q->Open();
}

// Reads the row of the last abreEncerramento, which must have run for the same manifest. The value
// is trimmed for the form fields.
QString valorEncerramento(TF_eDoc *f, const char *campo) { return f->Q_EncerramentoMDFe->FieldByName(QString::fromLatin1(campo))->AsString().trimmed(); }

}  // namespace

void TF_eDoc::encerrarMDFe(double id_mdfe)
{
    abreEncerramento(this, id_mdfe);
    // An id without a row is treated like a wrong situation: a message and a return, so the loop
    // over the selection continues.
    if (Q_EncerramentoMDFe->IsEmpty() || valorEncerramento(this, "SITUACAO_MDFE") != QLatin1String("A")) {
        MessageBox(QStringLiteral("Atenção! Somente é permitido encerrar uma MDFe na situação \"Autorizada\"!"), Caption(), MB_OK | MB_ICONWARNING);
        return;
    }
    try {
        exibirLog(QStringLiteral("Configurando Encerramento..."), clr::clBlack);
        iniciaTransacao();
        const QString chave = valorEncerramento(this, "CHAVE_ACESSO");
        const QStringList campos = {campoForm("ChaveNota", chave),
                                    campoForm("DHEvento", valorEncerramento(this, "DATA_HORA_EVENTO")),
                                    campoForm("NumProtocolo", valorEncerramento(this, "NUMERO_PROTOCOLO")),
                                    campoForm("SequenciaEvento", QStringLiteral("1")),
                                    campoForm("DataEncerramento", valorEncerramento(this, "DATA_ENCERRAMENTO_MDFE")),
                                    campoForm("CodUfEncerramento", valorEncerramento(this, "EMITENTE_UF_CODIGO_IBGE")),
                                    campoForm("CodMunicipioEncerramento", valorEncerramento(this, "EMITENTE_MUNICIPIO_CODIGO"))};
        exibirLog(QStringLiteral("Carregando dados Encerramento..."), clr::clBlack);
        exibirLog(QStringLiteral("Recebendo Retorno..."), clr::clBlack);
        // The answer to this post is just checked for an exception; the closing date and protocol
        // are read by the consultation below.
        validaException(managerPost(QStringLiteral("mdfe/encerra"), campos));
        exibirLog(QStringLiteral("Processando retorno..."), clr::clBlack);
        confirmaTransacao();
        // The manifest is consulted by key after the closing, and setarSituacaoMDFeEncerrado
        // writes 'E' with date and protocol if the service reports it. The result is shown in
        // either case.
        const TRetornoManager r = consultarMDFe(chave, id_mdfe);
        setarSituacaoMDFeEncerrado(r);
        exibirRetornoMDFe(r);
    } catch (const EAbort &) {
        desfazTransacao();
        throw;
    } catch (const std::exception &e) {
        MessageBox(QStringLiteral("Ocorreu um erro durante o Encerramento da MDFe.\rVerifique a mensagem destacada em vermelho no campo \"Progresso\" !"),
                   Caption(), MB_OK | MB_ICONERROR);
        desfazTransacao();
        throw Exception(QString::fromUtf8(e.what()));
    }
}

// --- A further driver ------------------------------------------------------------------------

void TF_eDoc::btnInserirCondutorClick(QObject *)
{
    // Called here for its effect on the selection; the returned query is not used, as
    // inserirCondutorMDFe reads Q_MDFeSelecionado itself.
    selecionarMDFe();
    inserirCondutorMDFe();
}

QVariant TF_eDoc::pesquisarCondutor()
{
    // Lists the employees whose function is the driver function set in the configuration. MAX
    // makes the subquery give a single value even if the table has several rows. An employee
    // without a linked entity does not appear, because of the inner join.
    return F_PesquisaGlobal5->Open(QStringLiteral("SELECT /*PRG#4223*/ F.CODIGO_FUNCIONARIO \"Código\", E.CNPJ_CPF \"CPF\", F.NOME \"Nome\"\n"
                                                  "  FROM NOVRA_RH.FUNCIONARIO F\n"
                                                  "  JOIN NOVRA_VEN.ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE\n"
                                                  " WHERE F.CODIGO_FUNCAO = (SELECT MAX(C.CODIGO_FUNCAO_MOTORISTA) FROM NOVRA.CONFIG_NOVRA C)\n"
                                                  " ORDER BY F.CODIGO_FUNCIONARIO"),
                                   1, 2, 3, pgWordSearch);
}

void TF_eDoc::inserirCondutorMDFe()
{
    const QVariant codigo = pesquisarCondutor();
    // A null or invalid value means that no driver was chosen, and nothing has been changed at
    // this point.
    if (codigo.isNull() || !codigo.isValid())
        return;
    if (!Q_DadosCondutorMDFe)
        Q_DadosCondutorMDFe = consultaMDFe(this, "Q_DadosCondutorMDFe",
                                           QStringLiteral("SELECT /*PRG#4223*/ E.ID_ENTIDADE, NOVRA.SO_NUMERO(E.CNPJ_CPF) CPF_CNPJ, F.NOME\n"
                                                          "  FROM NOVRA_RH.FUNCIONARIO F\n"
                                                          "  JOIN NOVRA_VEN.ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE\n"
                                                          " WHERE F.CODIGO_FUNCIONARIO = :CODIGO"));
    // The driver is read once and then used for every selected manifest, both in the event and in
    // the row that gravarCondutorMDFe inserts.
    Q_DadosCondutorMDFe->Close();
    Q_DadosCondutorMDFe->ParamByName(QStringLiteral("CODIGO"))->SetValue(codigo);
    Q_DadosCondutorMDFe->Open();
    exibirLog(QStringLiteral("Configurando a Inserção do Condutor..."), clr::clBlack);
    if (Q_DadosCondutorMDFe->IsEmpty()) {
        exibirLog(QStringLiteral("Condutor ") + QString::number(codigo.toDouble()) + QStringLiteral("não localizado..."), clr::clRed);
        return;
    }
    // The selection is reopened so that the situations tested below are current, then copied to a
    // list before the service is called.
    Q_MDFeSelecionado->Close();
    Q_MDFeSelecionado->Open();
    QList<QPair<double, QString>> manifestos;
    for (Q_MDFeSelecionado->First(); !Q_MDFeSelecionado->Eof(); Q_MDFeSelecionado->Next())
        manifestos << qMakePair(Q_MDFeSelecionado->FieldByName(QStringLiteral("ID_MDFE"))->AsFloat(),
                                Q_MDFeSelecionado->FieldByName(QStringLiteral("SITUACAO_MDFE"))->AsString());
    for (const auto &m : manifestos) {
        // The loop stops at the first manifest that is not authorised. Those before it already
        // have the new driver, and those after it are not looked at, even if authorised.
        if (m.second != QLatin1String("A")) {
            MessageBox(QStringLiteral("Atenção! Somente é permitido inserir um novo condutor para uma MDFe na situação \"Autorizada\"!"), Caption(),
                       MB_OK | MB_ICONWARNING);
            RichProgresso->Clear();
            break;
        }
        try {
            exibirLog(QStringLiteral("Configurando a Inserção do Condutor..."), clr::clBlack);
            iniciaTransacao();
            // Opens the query of the closing for this manifest, because the event needs the same
            // key, time and protocol; valorEncerramento reads from it.
            abreEncerramento(this, m.first);
            const QStringList campos = {campoForm("ChaveNota", valorEncerramento(this, "CHAVE_ACESSO")),
                                        campoForm("DHEvento", valorEncerramento(this, "DATA_HORA_EVENTO")),
                                        campoForm("NumProtocolo", valorEncerramento(this, "NUMERO_PROTOCOLO")),
                                        campoForm("SequenciaEvento", QStringLiteral("1")),
                                        campoForm("Documento", QStringLiteral("ICO")),
                                        campoForm("NomeCondutor", Q_DadosCondutorMDFe->FieldByName(QStringLiteral("NOME"))->AsString().trimmed()),
                                        campoForm("CPFCondutor", Q_DadosCondutorMDFe->FieldByName(QStringLiteral("CPF_CNPJ"))->AsString().trimmed())};
            exibirLog(QStringLiteral("Carregando dados Condutor..."), clr::clBlack);
            exibirLog(QStringLiteral("Recebendo Retorno..."), clr::clBlack);
            // The service must accept the event before the driver is stored. A refusal raises
            // here, so no row is inserted for a driver the service does not have.
            validaException(managerPost(QStringLiteral("mdfe/inccond"), campos));
            // The insert does not commit; the line after it does, and an error in between is
            // undone by the handlers below.
            gravarCondutorMDFe(Q_DadosCondutorMDFe, m.first);
            confirmaTransacao();
        } catch (const EAbort &) {
            desfazTransacao();
            throw;
        } catch (const std::exception &e) {
            desfazTransacao();
            throw Exception(QString::fromUtf8(e.what()));
        }
    }
}

// Adds the driver to the manifest's own table, taking the values from the driver query's current
// row. It must run inside the caller's transaction, since it neither commits nor rolls back.
void TF_eDoc::gravarCondutorMDFe(TQuery *condutor, double id_mdfe)
{
    if (condutor->IsEmpty())
        return;
    TQuery q(this);
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL.SetText(QStringLiteral("INSERT /*PRG#4223*/ INTO NOVRA_FIS.MDFE_MOTORISTA (ID_MDFE_MOTORISTA, ID_MDFE, ID_ENTIDADE, NOME, CPF)\n"
                                 "VALUES (:ID_MDFE_MOTORISTA, :ID_MDFE, :ID_ENTIDADE, :NOME, :CPF)"));
    // Each row takes its own id from the sequence, so adding the same driver to three manifests
    // makes three rows with different ids.
    q.ParamByName(QStringLiteral("ID_MDFE_MOTORISTA"))->SetAsFloat(ProximoSequencial(QStringLiteral("NOVRA_FIS.SQ_MDFE_MOTORISTA")));
    q.ParamByName(QStringLiteral("ID_MDFE"))->SetAsFloat(id_mdfe);
    // The entity id is copied as a variant, so its database type is kept; name and document are
    // trimmed in the same way as those sent in the event, and the two agree.
    q.ParamByName(QStringLiteral("ID_ENTIDADE"))->SetValue(condutor->FieldByName(QStringLiteral("ID_ENTIDADE"))->Value());
    q.ParamByName(QStringLiteral("NOME"))->SetAsString(condutor->FieldByName(QStringLiteral("NOME"))->AsString().trimmed());
    q.ParamByName(QStringLiteral("CPF"))->SetAsString(condutor->FieldByName(QStringLiteral("CPF_CNPJ"))->AsString().trimmed());
    q.ExecSQL();
}
