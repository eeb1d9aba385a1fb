// The billing workspace's buttons that hand the ticked load list to another screen or to the
// database: MDF-e generation, trip monitoring, multi CT-e, the delivery-order print, pooled
// distribution and the order entry of a manual-shipping item.
#include "billing/U_Faturamento.h"
#include "db/DatabaseError.h"

#include "billing/U_Faturamento_Impressao_Parametros.h"
#include "billing/U_nota_faturada.h"
#include "framework/U_Preview.h"
#include "module/U_NOVRA.h"
#include "orders/U_EditarPedido.h"
#include "print/Report.h"
#include "transport/monitoring/U_IntegracaoMonitoramento.h"
#include "transport/multicte/U_MultiCTe.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"

namespace {

// The search timer off for the length of an action, back on afterwards when the company searches
// by itself (also when the action fails).
struct TimerDesligado {
    explicit TimerDesligado(TF_Faturamento *f) : f(f) { f->Timer1->SetEnabled(false); }
    ~TimerDesligado() { f->ReativaTimer(); }
    TF_Faturamento *f;
};

}  // namespace

// Returns row positions of the view, not records of the dataset, so a caller that needs the record
// has to go through ViewRowRecord. A row counts as ticked when the text of its cell equals the
// checked value of that column.
QList<int> TF_Faturamento::linhasMarcadas(const TcxGridDBTableView *view, int coluna) const
{
    QList<int> linhas;
    for (int r = 0; r < view->ViewRowCount(); ++r)
        if (view->ViewCellValue(r, coluna).toString() == view->Columns[size_t(coluna)].ValueChecked)
            linhas << r;
    return linhas;
}

// Exactly one ticked load list is accepted. The database package does the generation; this method
// checks the conditions first and refreshes the screen afterwards through b_executaClick. With the
// MDF-e query closed or empty nothing happens.
void TF_Faturamento::btnGerarMDFeClick(QObject *)
{
    const int n = QtdMDFeSelecionados();
    if (n == 0) {
        MessageBox(QStringLiteral("Não foi selecionado um Romaneio para gerar o MDFe."), Caption(), MB_OK | MB_ICONWARNING);
        return;
    }
    if (n > 1) {
        MessageBox(QStringLiteral("É permitido selecionar apenas 1 romaneio para gerar o MDFe."), Caption(), MB_OK | MB_ICONWARNING);
        return;
    }
    if (Q_MDFe->Active() && !Q_MDFe->IsEmpty()) {
        const TcxGridDBTableView *v = grdMDFeDBTableView1;
        const int colRomaneio = v->ColumnIndex(QStringLiteral("SEQUENCIAL_ROMANEIO"));
        // The numbers are copied out of the grid before the loop, because Locate moves the dataset
        // the grid shows.
        QStringList romaneios;
        for (int r : linhasMarcadas(v, DBTVSelecao))
            romaneios << v->ViewCellValue(r, colRomaneio).toString();
        // Each way out from here has to call EnableControls once: the two refusals, the exception
        // path and the normal end. A new return inside the loop needs the same call, or the grid
        // stays frozen.
        Q_MDFe->DisableControls();
        try {
            for (const QString &romaneio : romaneios) {
                if (!Q_MDFe->Locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio))
                    continue;
                if (!Q_MDFe->FieldByName(QStringLiteral("ID_MDFE"))->IsNull()) {
                    MessageBox(QStringLiteral("Para gerar o MDFe o Romaneio deve estar com a situação \"Sem MDFe\"."), Caption(), MB_OK | MB_ICONWARNING);
                    Q_MDFe->EnableControls();
                    return;
                }
                // A value of 0 asks for the carrier whose CGC equals that of the selected company.
                // A count of 0 stops the run before the package is called, and the message names
                // the carrier of the load list.
                if (Q_MDFe->FieldByName(QStringLiteral("GERAR_CONHECIMENTO_TRANSPORTE"))->AsInteger() == 0) {
                    // The MDF-e goes out in the company's name: it needs the company's own carrier record.
                    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG# 4405*/ COUNT(*) QTD FROM NOVRA_VEN.TRANSPORTADORA T\n"
                                                         "  JOIN NOVRA_FIS.EMPRESA E ON E.CGC = T.CGC\n"
                                                         " WHERE E.CODIGO_EMPRESA = :CODIGO_EMPRESA"));
                    q->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(EmpresaSelecionada());
                    q->Open();
                    if (q->Fields(0)->AsInteger() == 0) {
                        MessageBox(QStringLiteral("Não é possível gerar o MDFe porque a transportadora \"")
                                       + Q_MDFe->FieldByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"))->AsString() + QStringLiteral(" - ")
                                       + Q_MDFe->FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString()
                                       + QStringLiteral("\" está configurada para gerar o MDFe em nome da Empresa do Romaneio e não foi encontrada uma "
                                                        "transportadora com o mesmo CNPJ cadastrado."),
                                   Caption(), MB_OK | MB_ICONWARNING);
                        Q_MDFe->EnableControls();
                        return;
                    }
                }
                auto bloco = NovaConsulta(QStringLiteral("BEGIN /*PRG# 4405*/ NOVRA_FIS.PKG_MDFE.FATURAR_MDFE_ROMANEIO(:seq_romaneio, 1); END;"));
                bloco->ParamByName(QStringLiteral("seq_romaneio"))->SetAsFloat(romaneio.toDouble());
                bloco->ExecSQL();
            }
        } catch (...) {
            Q_MDFe->EnableControls();
            throw;
        }
        Q_MDFe->EnableControls();
        MessageBox(QStringLiteral("Operação concluída."), Caption(), MB_OK | MB_ICONINFORMATION);
        b_executaClick(btnGerarMDFe);
    }
}

// Checks the ticked rows without moving the query, since rowValue reads a record by its number.
// The first row whose type is not "I" ends the check with a message and false. On true, romaneio
// holds the number of the last ticked row; with no row ticked it is left as it came, which is why
// the callers count the ticks first.
bool TF_Faturamento::romaneiosMarcadosAutorizados(double &romaneio)
{
    const TcxGridDBTableView *v = cxGrid1DBTableView1;
    TField *tipo = Q_Romaneio->FieldByName(QStringLiteral("TIPO_ROMANEIO"));
    TField *numero = Q_Romaneio->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"));
    for (int r : linhasMarcadas(v, cxRomaneio)) {
        const int registro = v->ViewRowRecord(r);
        if (Q_Romaneio->rowValue(registro, tipo->Index()).toString() != QLatin1String("I")) {
            MessageBox(QStringLiteral("Para continuar todas as NFes devem estar na situação \"Autorizado\"."), Caption(), MB_OK | MB_ICONWARNING);
            return false;
        }
        romaneio = Q_Romaneio->rowValue(registro, numero->Index()).toDouble();
    }
    return true;
}

// The checks run from cheap to costly: ticks, state of the lists, button enabled, and then the
// layout from the parameters. A closed or empty parameter query gives an empty layout, which ends
// in the message about the unavailable integration.
void TF_Faturamento::b_MonitoramentoClick(QObject *)
{
    if (QtdRomaneiosSelecionados() == 0) {
        MessageBox(QStringLiteral("Não foi selecionado um romaneio para realizar o monitoramento."), Caption(), MB_OK | MB_ICONWARNING);
        return;
    }
    double romaneio = 0;
    if (!romaneiosMarcadosAutorizados(romaneio))
        return;
    if (!b_Monitoramento->isEnabled())
        return;
    const QString layout = Q_Parametros->Active() && !Q_Parametros->IsEmpty()
                               ? Q_Parametros->FieldByName(QStringLiteral("LAYOUT_INTEGRACAO"))->AsString()
                               : QString();
    if (layout == QLatin1String("R")) {
        // Layout R: the trip goes to the SOAP trip-monitoring service, as the electronic-document
        // workspace sends it after the notes are authorised.
        if (MessageBox(QStringLiteral("Confirma o envio do XML Viagem para Monitoramento?"), Caption(), MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        QString xmlEnvio, xmlRetorno, mensagem;
        // Starts at -1 so that a call which leaves the protocol untouched counts as a failure:
        // only a protocol of 1 or more is reported as sent.
        int protocolo = -1;
        {
            // The wait cursor lives in its own block, so it is gone before the result message
            // waits for the user.
            TWaitCursor espera;
            EnviaViagemMonitoramento(xmlEnvio, xmlRetorno, protocolo, EmpresaSelecionada(), romaneio, true, mensagem);
        }
        if (protocolo < 1)
            MessageBox(QStringLiteral("Erro: ") + mensagem, Caption(), MB_OK | MB_ICONERROR);
        else
            MessageBox(QStringLiteral("Envio do XML Concluído!\r") + mensagem, Caption(), MB_OK | MB_ICONINFORMATION);
        b_executaClick(b_Monitoramento);
        return;
    }
    // The REST trip-monitoring workspace (layouts T, X and P) is not part of this installation.
    MessageBox(QStringLiteral("A integração de monitoramento de viagens não está disponível nesta instalação (romaneio ") + TextoDoValor(romaneio)
                   + QStringLiteral(")."),
               Caption(), MB_OK | MB_ICONINFORMATION);
    b_executaClick(b_Monitoramento);
}

void TF_Faturamento::b_MultiCTeClick(QObject *)
{
    const int n = QtdRomaneiosSelecionados();
    if (n == 0) {
        MessageBox(QStringLiteral("Não foi selecionado um romaneio para realizar a integração Multi CTe."), Caption(), MB_OK | MB_ICONWARNING);
        return;
    }
    if (n > 1) {
        MessageBox(QStringLiteral("É permitido selecionar apenas 1 romaneio para realizar a integração Multi CTe."), Caption(), MB_OK | MB_ICONWARNING);
        return;
    }
    double romaneio = 0;
    if (!romaneiosMarcadosAutorizados(romaneio))
        return;
    if (!b_MultiCTe->isEnabled())
        return;
    // The load list number has to be set before ShowModal, as the form starts working with it
    // there. The form has an owner, yet it is deleted here as soon as it closes, also on an
    // exception, instead of staying alive as long as the billing workspace.
    auto *f = CreateForm<TF_MultiCTe>(this);
    F_MultiCTe = f;
    struct Libera {
        TF_MultiCTe *f;
        ~Libera() { delete f; }  // the form's destructor clears F_MultiCTe
    } libera{f};
    f->FSequencialRomaneio = romaneio;
    f->ShowModal();
}

// The notes travel to the report through key 0 of the key table: the range is read, key 0 is
// emptied and refilled, and the report is shown. The timer stays off for the whole action,
// including the parameter dialog and the early returns.
void TF_Faturamento::b_ordem_entregaClick(QObject *)
{
    const TimerDesligado timer(this);
    TF_Faturamento_Impressao_Parametros *p = F_Faturamento_Impressao_Parametros;
    p->MostraControlesBoleto(false);
    if (p->ShowModal() != mrOk)
        return;
    // Both ends of the range belong to it, and only notes in state "G" or "I" are taken. The
    // parameter form is a shared one that this method neither creates nor deletes.
    auto notas = NovaConsulta(QStringLiteral("SELECT /*PRG# 4405*/ DISTINCT SEQUENCIAL_ROMANEIO, SEQUENCIAL_NOTA_SAIDA FROM NOVRA_MAT.NOTA_SAIDA\n"
                                             " WHERE SEQUENCIAL_ROMANEIO BETWEEN :ROMANEIO_INICIAL AND :ROMANEIO_FINAL AND SITUACAO IN ('G', 'I')\n"
                                             " ORDER BY SEQUENCIAL_ROMANEIO, SEQUENCIAL_NOTA_SAIDA"));
    notas->ParamByName(QStringLiteral("ROMANEIO_INICIAL"))->SetAsFloat(p->Romaneio_Inicial->Value());
    notas->ParamByName(QStringLiteral("ROMANEIO_FINAL"))->SetAsFloat(p->Romaneio_Final->Value());
    notas->Open();
    // Emptied before the test for notes, so notes of an earlier print are gone even when this
    // range turns out to have none.
    LimpaClausulaIn(0);
    if (notas->IsEmpty()) {
        MessageBox(QStringLiteral("Não há ordens de entrega a serem impressas !"), Caption(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    for (; !notas->Eof(); notas->Next())
        InsereClausulaIn(0, notas->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value());
    // Query and report are built at the first print and kept for later ones. That is why the query
    // is closed before each run: rows read for an earlier set of notes must not be printed again.
    if (!Q_Ordem_Carregamento) {
        Q_Ordem_Carregamento = NovaQuery(this, QStringLiteral("Q_Ordem_Carregamento"), SqlOrdemEntrega());
        RP_Ordem_Carregamento = CriaOrdemEntrega(this, Q_Ordem_Carregamento, QStringLiteral("SEQUENCIAL_ROMANEIO"), true);
    }
    Q_Ordem_Carregamento->Close();
    RP_Ordem_Carregamento->DeviceType = QStringLiteral("Screen");
    std::unique_ptr<TF_Preview> preview(new TF_Preview(this));
    // The notes handed to the report are taken off key 0 once it is closed, also on error.
    try {
        preview->Execute(RP_Ordem_Carregamento);
    } catch (...) {
        Q_Ordem_Carregamento->Close();
        LimpaClausulaIn(0);
        throw;
    }
    Q_Ordem_Carregamento->Close();
    LimpaClausulaIn(0);
}

// Acts on the load list the cursor stands on, not on the ticked ones, and then searches again so
// the grid shows the stored state.
void TF_Faturamento::DistribuirClick(QObject *)
{
    if (!Q_Romaneio->Active() || Q_Romaneio->IsEmpty())
        return;
    const TimerDesligado timer(this);
    auto q = NovaConsulta(QStringLiteral("UPDATE /*PRG# 4405*/ NOVRA_VEN.ROMANEIO SET DISTRIBUIR = 'C' WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"));
    q->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(Q_Romaneio->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsFloat());
    q->ExecSQL();
    b_executaClick(this);
}

void TF_Faturamento::btnEditarPedidoClick(QObject *)
{
    if (!Q_Item_Pedido->Active() || Q_Item_Pedido->IsEmpty() || !Q_Pedido->Active() || Q_Pedido->IsEmpty())
        return;
    // The three values are taken before the order entry opens, because the search afterwards
    // closes and reopens both queries they come from.
    const double empresaPedido = Q_Pedido->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat();
    const double pedido = Q_Item_Pedido->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat();
    const QDate emissao = Q_Pedido->FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime().date();
    EditarPedidoRomaneio(this, empresaPedido, pedido, emissao);
    // Searches for the order again by the number still in the edit field, which brings the changed
    // items into the grid. A refusal in there leaves by Abort, and the focus steps below are then
    // not reached.
    btnLocalizaPedidosClick(btnEditarPedido);
    if (grdPedidoExpedicao->isVisible()) {
        grdPedidoExpedicao->setFocus();
        const int coluna = viewPedidoExpedicao->ColumnIndex(QStringLiteral("QUANTIDADE_EXPEDIDO"));
        // An invalid index has row -1, so after a reload without a current row the cursor goes to
        // row 0 of the shipped-quantity column.
        const int linha = std::max(0, viewPedidoExpedicao->currentIndex().row());
        viewPedidoExpedicao->setCurrentIndex(viewPedidoExpedicao->model()->index(linha, coluna));
    }
}
