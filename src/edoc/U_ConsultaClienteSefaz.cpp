/*
 * Checks the customers of a load list's orders in the taxpayer registry and records the outcome on
 * each order checked. gerenciaConsultaClienteSefaz opens the modal dialog, whose first activation
 * runs executaConsultaSefaz over the orders. The verdict stays in bloqueado, sMsg and
 * qtdeNaoConsultado for the caller to read once the dialog closes. The two subclasses supply the
 * order filter, the status column and some pane texts. validarPedidosSemConsulta stores the load
 * list and count left by the run, so it belongs after it.
 */
#include "edoc/U_ConsultaClienteSefaz.h"

#include "db/DatabaseError.h"
#include "edoc/U_SEFAZ.h"
#include "framework/U_Login_Confirmacao.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"

#include <QFontDatabase>
#include <QProgressBar>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <memory>

namespace {

const QColor clGreen(0, 128, 0);
const QString kLinhaCabecalho = QStringLiteral("+--------+-------------------------------+-----------------+------------+");
const QString kHistoricoConsulta = QStringLiteral("Consulta Automática Sefaz");
const QString kHistoricoSemConexao =
    QStringLiteral("Não foi possível efetuar a consulta na Sefaz no momento da Expedição por problemas com conexão na Internet.");

QString textoCodigo(const QVariant &v) { return TextoDoValor(v); }

}  // namespace

TConsultaClienteSefaz::TConsultaClienteSefaz(QWidget *owner) : TF_Single_Form5(owner)
{
    SetCaption(QStringLiteral("Consulta Cliente Sefaz"));
    auto *layout = new QVBoxLayout(Panel_Client);
    lblConsultandoRomaneio = new TLabel(Panel_Client, QStringLiteral("Consultando Romaneio..."));
    lblConsultandoRomaneio->setObjectName(QStringLiteral("lblConsultandoRomaneio"));
    layout->addWidget(lblConsultandoRomaneio);
    barraProgressoConsulta = new QProgressBar(Panel_Client);
    barraProgressoConsulta->setObjectName(QStringLiteral("barraProgressoConsulta"));
    layout->addWidget(barraProgressoConsulta);
    pnlCenter = new TPanel(Panel_Client);
    pnlCenter->setObjectName(QStringLiteral("pnlCenter"));
    auto *centro = new QVBoxLayout(pnlCenter);
    centro->setContentsMargins(0, 0, 0, 0);
    redtResultado = new TRichEdit(pnlCenter);
    redtResultado->setObjectName(QStringLiteral("redtResultado"));
    redtResultado->setReadOnly(true);
    redtResultado->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // A wrapped row would break the table over two lines, so long rows scroll sideways instead.
    redtResultado->setLineWrapMode(QTextEdit::NoWrap);
    // The lines are a text table: they only line up in a fixed-width font.
    redtResultado->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    centro->addWidget(redtResultado);
    layout->addWidget(pnlCenter, 1);
    resize(680, 420);
}

// The global is given back only if it still points at this dialog's form; if another screen has
// replaced it since, that pointer is left alone. The comparison comes before the delete, so
// F_SEFAZ is not left pointing at a destroyed form. If the earlier form is gone, the QPointer
// yields null.
TConsultaClienteSefaz::~TConsultaClienteSefaz()
{
    if (F_SEFAZ == m_sefaz)
        F_SEFAZ = m_sefazAnterior.data();
    delete m_sefaz;
}

void TConsultaClienteSefaz::FormCreate()
{
    TF_Single_Form5::FormCreate();
    // Read before the global is replaced; afterwards it would save this dialog's own form as the
    // previous one.
    m_sefazAnterior = F_SEFAZ;
    m_sefaz = CreateForm<TF_SEFAZ>(this);
    F_SEFAZ = m_sefaz;
}

// Clears what an earlier showing left in the pane and rearms the check, so one dialog object can
// serve several load lists in turn.
void TConsultaClienteSefaz::FormShow()
{
    TF_Single_Form5::FormShow();
    barraProgressoConsulta->setValue(0);
    lblConsultandoRomaneio->SetCaption(QString());
    redtResultado->Clear();
    m_consultaFeita = false;
}

void TConsultaClienteSefaz::FormActivate()
{
    TF_Single_Form5::FormActivate();
    // Once per showing: activation comes back after every box shown over the dialog.
    if (m_consultaFeita)
        return;
    // Set before the check starts, because a box shown during the run can bring the activation
    // back while it is still working.
    m_consultaFeita = true;
    DispatchEvent([this] { executaConsultaSefaz(); });
}

void TConsultaClienteSefaz::gerenciaConsultaClienteSefaz(double romaneio)
{
    romaneioConsulta = romaneio;
    // A category without a value counts as 1, so it asks for the check: orders with 1, null and 0
    // add up to 2 and open the dialog. The subclass filter is not applied here, so the shipping
    // dialog can open and then find no order to check.
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #9001*/ SUM(NVL(CP.CONSULTA_SIT_CLIENTE_SEFAZ, 1)) QTDE\n"
                                         "  FROM NOVRA_VEN.PEDIDO P\n"
                                         "  JOIN NOVRA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO\n"
                                         " WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO"));
    q->ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(romaneio);
    q->Open();
    if (!q->IsEmpty() && q->Fields(0)->AsFloat() > 0) {
        // Returns when the dialog is closed, and the verdict of the run is then in the public
        // fields.
        ShowModal();
        return;
    }
    // No check ran, so the flag and the count left by an earlier load list must not be taken for
    // this one's.
    bloqueado = false;
    qtdeNaoConsultado = 0;
}

// The colour is set before the text is added so that the new line takes it. The check loop keeps
// the interface thread busy, and the forced repaint makes each line appear as its order is
// handled.
void TConsultaClienteSefaz::escreveLinha(const QString &texto, const QColor &cor)
{
    redtResultado->SetSelColor(cor);
    redtResultado->SetSelBold(false);
    redtResultado->AddLine(texto);
    if (isVisible())
        redtResultado->repaint();
}

void TConsultaClienteSefaz::acrescentaBloqueado(const QString &cliente)
{
    bloqueado = true;
    // Codes are parted by a carriage return, with none at the start: 15 and then 27 give "15\r27".
    // A customer with two blocked orders appears twice.
    sMsg += (sMsg.isEmpty() ? QString() : QStringLiteral("\r")) + cliente;
}

// Only the newest entry counts, the higher ID deciding between equal dates. A customer without
// history yields "N", so is not taken as blocked.
QString TConsultaClienteSefaz::tipoUltimoHistorico(double cliente)
{
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #9001*/ TIPO FROM NOVRA_FIN.HISTORICO_BLOQUEIO_CLIENTE\n"
                                         " WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE\n"
                                         " ORDER BY DATA DESC, ID_HISTORICO_BLOQUEIO DESC"));
    q->ParamByName(QStringLiteral("CODIGO_CLIENTE"))->SetAsFloat(cliente);
    q->Open();
    return q->IsEmpty() ? QStringLiteral("N") : q->Fields(0)->AsString();
}

// Adds one occurrence to the customer's record, with the registry's reply attached as a file. An
// empty reply still records the occurrence, but with empty file name and content.
void TConsultaClienteSefaz::gravaOcorrencia(double cliente, const QString &cgc, const QString &historico, const QString &resposta)
{
    auto q = NovaConsulta(QStringLiteral("INSERT /*PRG #9001*/ INTO NOVRA_FIN.OCORRENCIA_CLIENTE\n"
                                         "  (SEQUENCIAL_OCORRENCIA_CLIENTE, CODIGO_CLIENTE, DATA, TIPO_CONSULTA, TIPO_OCORRENCIA, HISTORICO, DATA_CRIACAO,\n"
                                         "   USUARIO, NOME_ARQUIVO, ARQUIVO)\n"
                                         "VALUES (NOVRA_FIN.SQ_OCORRENCIA_CLIENTE.NEXTVAL, :CODIGO_CLIENTE, SYSDATE, 'Z', 0, :HISTORICO, SYSDATE,\n"
                                         "   USER, :NOME_ARQUIVO, :ARQUIVO)"));
    q->ParamByName(QStringLiteral("CODIGO_CLIENTE"))->SetAsFloat(cliente);
    q->ParamByName(QStringLiteral("HISTORICO"))->SetAsString(historico);
    QString arquivo, nome;
    if (!resposta.isEmpty()) {
        // Line ends of any style become CR LF. The pair comes first in the pattern so that it
        // counts as one break, not two. The last line gets an ending too: "a\nb" becomes
        // "a\r\nb\r\n".
        for (const QString &linha : resposta.split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))))
            arquivo += linha + QStringLiteral("\r\n");
        // The name is the CGC followed by eight digits for day, month and year, so two replies for
        // one customer on the same day share it.
        nome = cgc + QDate::currentDate().toString(QStringLiteral("ddMMyyyy")) + QStringLiteral(".xml");
    }
    q->ParamByName(QStringLiteral("NOME_ARQUIVO"))->SetAsString(nome);
    q->ParamByName(QStringLiteral("ARQUIVO"))->SetAsString(arquivo);
    q->ExecSQL();
}

void TConsultaClienteSefaz::gravaSituacao(double pedido, const QString &situacao)
{
    // A column name cannot be a bound parameter, so it is joined into the text; it must remain a
    // fixed name from the subclass, never input. Billing and shipping use separate columns, so
    // neither check overwrites the other's status.
    auto q = NovaConsulta(QStringLiteral("UPDATE /*PRG #9001*/ NOVRA_VEN.PEDIDO SET ") + colunaSituacao() +
                          QStringLiteral(" = :SITUACAO WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"));
    q->ParamByName(QStringLiteral("SITUACAO"))->SetAsString(situacao);
    q->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(pedido);
    q->ExecSQL();
}

// condicaoRomaneio must open with WHERE and end with a line break, because the text after it
// continues with AND. The left join keeps orders that have no load list row. The trade name is
// padded or cut to 22 characters to fit its table column, and NVL is needed because Oracle's RPAD
// of null is null.
QString TConsultaClienteSefaz::sqlPedidos() const
{
    return QStringLiteral("SELECT /*PRG #9001*/ P.SEQUENCIAL_PEDIDO, P.CODIGO_EMPRESA, P.CODIGO_CLIENTE, CL.CGC, CL.UF, CL.TIPO_PESSOA,\n"
                          "       SUBSTR(RPAD(nvl(CL.NOME_FANTAZIA, ' '), 22, ' '), 1, 22) NOME_FANTAZIA\n"
                          "  FROM NOVRA_VEN.PEDIDO P\n"
                          "  LEFT JOIN NOVRA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO\n"
                          "  JOIN NOVRA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO\n"
                          "  JOIN NOVRA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n") +
           condicaoRomaneio() +
           QStringLiteral("   AND NVL(CP.CONSULTA_SIT_CLIENTE_SEFAZ, 1) = 1\n"
                          " ORDER BY P.SEQUENCIAL_PEDIDO");
}

// Goes through the orders one by one, so a customer with several orders is looked at once per
// order. FormCreate must have run, since m_sefaz makes the queries.
void TConsultaClienteSefaz::executaConsultaSefaz()
{
    bloqueado = false;
    qtdeNaoConsultado = 0;
    sMsg.clear();
    auto q = NovaConsulta(sqlPedidos());
    q->ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(romaneioConsulta);
    q->Open();
    // With nothing to check, the verdict stays as reset above: not blocked, nothing pending.
    if (q->IsEmpty()) {
        escreveLinha(QStringLiteral("NÃO EXISTEM PEDIDOS PARA CONSULTAR"), clr::clBlack);
        return;
    }
    barraProgressoConsulta->setMaximum(q->RecordCount());
    lblConsultandoRomaneio->SetCaption(QStringLiteral("Consultando o Romaneio... ") + TextoDoValor(romaneioConsulta));
    escreveLinha(kLinhaCabecalho, clr::clBlack);
    escreveLinha(QStringLiteral("| PEDIDO | CLIENTE                       | SITUAÇÃO SEFAZ  |  BLOQUEADO |"), clr::clBlack);
    escreveLinha(kLinhaCabecalho, clr::clBlack);

    for (q->First(); !q->Eof(); q->Next()) {
        // Advanced before the order is handled, so orders that are skipped or fail still move the
        // bar to its end.
        barraProgressoConsulta->setValue(barraProgressoConsulta->value() + 1);
        const double pedido = q->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat();
        const double cliente = q->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsFloat();
        const QString codigoCliente = textoCodigo(q->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value());
        const QString cgc = q->FieldByName(QStringLiteral("CGC"))->AsString();
        // The widths follow kLinhaCabecalho: 8 for the order, then 8 for the customer code, 1 for
        // the hyphen and 22 for the name, which fill the 31 of the second column.
        const QString prefixo = QLatin1Char('|') + AlinhaDireita(textoCodigo(q->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value()), 8) +
                                QLatin1Char('|') + AlinhaDireita(codigoCliente, 8) + QLatin1Char('-') +
                                q->FieldByName(QStringLiteral("NOME_FANTAZIA"))->AsString() + QLatin1Char('|');

        // A customer already blocked is not queried again. The order counts towards the verdict,
        // but neither its status nor an occurrence is written.
        if (tipoUltimoHistorico(cliente) == QLatin1String("B")) {
            escreveLinha(prefixo + QStringLiteral(" NAO CONSULTADO  |     SIM    |"), clr::clRed);
            acrescentaBloqueado(codigoCliente);
            continue;
        }
        // Types other than "J" are accepted without asking the registry: the order is marked "H"
        // and no occurrence is recorded.
        if (q->FieldByName(QStringLiteral("TIPO_PESSOA"))->AsString() != QLatin1String("J")) {
            gravaSituacao(pedido, QStringLiteral("H"));
            escreveLinha(prefixo + statusPessoaNaoJuridica(), clGreen);
            continue;
        }
        try {
            int resultado = m_sefaz->ConsultaCNPJ(q->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat(), cgc,
                                                  q->FieldByName(QStringLiteral("UF"))->AsString());
            // Taken right after the call, since the next order's query goes through the same
            // m_sefaz.
            const QString resposta = m_sefaz->XMLCadastro.XML;
            // No answer from the registry at all (service down, time-out, refused, not
            // configured) is no verdict: the order counts as not consulted, never as exempt.
            if (resultado == -1 && m_sefaz->XMLCadastro.SituacaoRetorno.isEmpty())
                resultado = 2;
            // At this point -1 means that the registry did answer, as SituacaoRetorno was filled
            // in. The 2 set above has no case of its own and goes to the default.
            switch (resultado) {
            case 0:
                gravaOcorrencia(cliente, cgc, kHistoricoConsulta, resposta);
                gravaSituacao(pedido, QStringLiteral("H"));
                escreveLinha(prefixo + QStringLiteral(" HABILITADO      |     NÃO    |"), clGreen);
                break;
            // The one registry result that blocks the customer and raises bloqueado. The
            // occurrence is written first, so the reply is on record before the block.
            case 1:
                gravaOcorrencia(cliente, cgc, kHistoricoConsulta, resposta);
                TF_SEFAZ::BloqueiaClienteInativo(cliente, QStringLiteral("/*PRG #9001*/"));
                gravaSituacao(pedido, QStringLiteral("B"));
                escreveLinha(prefixo + QStringLiteral(" BLOQUEADO       |     SIM    |"), clr::clRed);
                acrescentaBloqueado(codigoCliente);
                break;
            // Stored as "H", the same as an enabled customer; only the pane and the attached reply
            // show the difference.
            case -1:
                gravaOcorrencia(cliente, cgc, kHistoricoConsulta, resposta);
                gravaSituacao(pedido, QStringLiteral("H"));
                escreveLinha(prefixo + QStringLiteral(" ISENTO          |     NÃO    |"), clGreen);
                break;
            // Not being consulted does not block the customer. The order gets "N" and adds one to
            // the count that a supervisor's release later records.
            default:
                gravaOcorrencia(cliente, cgc, kHistoricoSemConexao, resposta);
                gravaSituacao(pedido, QStringLiteral("N"));
                escreveLinha(prefixo + statusNaoConsultado(), clr::clBlack);
                qtdeNaoConsultado += 1;
                break;
            }
        } catch (const EAbort &) {
            // An abort ends the whole run, leaving the remaining orders unchecked and the table
            // without its closing line. Other exceptions cost only their own order, and the loop
            // goes on.
            throw;
        } catch (const std::exception &) {
            escreveLinha(QStringLiteral("***ERRO NA CONSULTA A SEFAZ***"), clr::clRed);
        }
    }
    escreveLinha(kLinhaCabecalho, clr::clBlack);
}

// There are three ways out: False when the login box closes without a connection, an abort when
// the login fails or the right is missing, and True once the release is stored. Callers must
// therefore let EAbort through as well as test the result.
bool TConsultaClienteSefaz::validarPedidosSemConsulta()
{
    // The release is a supervisor's: whoever logs in here must hold the right, whatever the
    // connected user may do, and is recorded with the release.
    auto login = std::unique_ptr<TF_Login_Confirmacao>(CreateForm<TF_Login_Confirmacao>(this));
    try {
        login->ShowModal();
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &) {
        Abort();
    }
    if (!login->conectou)
        return false;
    // Copied out before reset destroys the form that holds it. Upper case because the query
    // compares USERNAME exactly and Oracle keeps unquoted user names that way.
    const QString supervisor = login->current_user.trimmed().toUpper();
    login.reset();

    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #9001*/ NVL(LIBERA_PEDIDO_SEM_SINTEGRA, 0) FROM NOVRA_RH.FUNCIONARIO WHERE USERNAME = :USERNAME"));
    q->ParamByName(QStringLiteral("USERNAME"))->SetAsString(supervisor);
    q->Open();
    // An unknown user name and a null or zero right are refused alike. Abort raises an exception,
    // so the insert below is reached only by someone holding the right.
    if (q->IsEmpty() || q->Fields(0)->AsInteger() != 1) {
        MessageBox(QStringLiteral("Usuário sem permissão para Liberar Romaneio"), QStringLiteral(".:: Advertência ::."), MB_OK | MB_ICONWARNING);
        Abort();
    }
    // Two people are recorded: SUPERVISOR is whoever logged in here, while USER is the account of
    // the database session.
    auto r = NovaConsulta(QStringLiteral("INSERT /*PRG #9001*/ INTO NOVRA_VEN.LIBERACAO_ROMANEIO_SEFAZ\n"
                                         "  (ID_LIBERACAO_ROMANEIO_SEFAZ, SEQUENCIAL_ROMANEIO, TIPO, QTDE_NAO_CONSULTADO, USUARIO_LIBERACAO, USUARIO, DATA)\n"
                                         "VALUES (NOVRA_VEN.SQ_LIBERACAO_ROMANEIO_SEFAZ.NEXTVAL, :ROMANEIO, :TIPO, :QTDE, :SUPERVISOR, USER, SYSDATE)"));
    r->ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(romaneioConsulta);
    r->ParamByName(QStringLiteral("TIPO"))->SetAsString(tipoLiberacao());
    r->ParamByName(QStringLiteral("QTDE"))->SetAsFloat(qtdeNaoConsultado);
    r->ParamByName(QStringLiteral("SUPERVISOR"))->SetAsString(supervisor);
    r->ExecSQL();
    return true;
}

// ---- the billing check: a master load list checks the orders of every load list it groups ----

TF_FaturamentoConsultaClienteSefaz::TF_FaturamentoConsultaClienteSefaz(QWidget *owner) : TConsultaClienteSefaz(owner)
{
    setObjectName(QStringLiteral("F_FaturamentoConsultaClienteSefaz"));
}

QString TF_FaturamentoConsultaClienteSefaz::condicaoRomaneio() const
{
    // A grouped load list answers to its master only: list 50 under master 7 is found with 7, not
    // with 50. A list without a master is found by its own number.
    return QStringLiteral(" WHERE NVL(R.SEQUENCIAL_ROMANEIO_MESTRE, P.SEQUENCIAL_ROMANEIO) = :ROMANEIO\n");
}

QString TF_FaturamentoConsultaClienteSefaz::statusPessoaNaoJuridica() const { return QStringLiteral(" HABILITADO      |     NAO    |"); }

QString TF_FaturamentoConsultaClienteSefaz::statusNaoConsultado() const { return QStringLiteral(" NAO CONSULTADO |     NÃO     |"); }

// ---- the shipping check: a load list shipped from several places checks the orders shipped here ----

TF_ExpedicaoNovoConsultaClienteSefaz::TF_ExpedicaoNovoConsultaClienteSefaz(QWidget *owner) : TConsultaClienteSefaz(owner)
{
    setObjectName(QStringLiteral("F_ExpedicaoNovoConsultaClienteSefaz"));
}

QString TF_ExpedicaoNovoConsultaClienteSefaz::condicaoRomaneio() const
{
    // Lists marked 'M' contribute only their orders marked 'L'; other lists, including those with
    // a null place, contribute all. The parentheses are essential: without them the OR would let
    // in 'L' orders of every other load list.
    return QStringLiteral(" WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO\n"
                          "   AND (NVL(R.LOCAL_EXPEDICAO, ' ') <> 'M' OR P.LOCAL_EXPEDICAO = 'L')\n");
}

// Appended to a prefix that already ends in a bar, so it starts straight with the status cell, 17
// characters wide, followed by the 12 of the blocked cell.
QString TF_ExpedicaoNovoConsultaClienteSefaz::statusPessoaNaoJuridica() const { return QStringLiteral(" HABILITADO      |     NÃO    |"); }

QString TF_ExpedicaoNovoConsultaClienteSefaz::statusNaoConsultado() const { return QStringLiteral(" NAO CONSULTADO  |     NÃO    |"); }
