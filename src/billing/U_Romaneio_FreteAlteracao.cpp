/*
 * Lets the user change the freight values of the current load list in a modal-style dialog and
 * offers the freight recorded on its containers when the two differ. The dialog's fields are bound
 * to F_Faturamento's DS_Romaneio, so edits land directly in the load list's shared record rather
 * than in a copy. b_AlterarFreteClick drives the sequence: it confirms the user, raises flags on
 * F_Faturamento, runs the dialog, then commits. Leaving the freight field calls back into
 * validarFreteContainer on the detail form.
 */
#include "billing/U_Romaneio_FreteAlteracao.h"

#include "billing/U_Faturamento.h"
#include "billing/U_Romaneio_Detalhe.h"
#include "billing/U_Romaneio_SQL.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "vcl/Dialogs.h"

#include <QGridLayout>
#include <memory>

TF_Faturamento_Detalhe_Romaneio_Frete *F_Faturamento_Detalhe_Romaneio_Frete = nullptr;

// F_Faturamento must already exist, because its data source is read here. The detail form is kept
// as a plain pointer, so it must outlive the dialog.
TF_Faturamento_Detalhe_Romaneio_Frete::TF_Faturamento_Detalhe_Romaneio_Frete(QWidget *owner, TF_Faturamento_Detalhe_Romaneio *detalhe)
    : TF_DetailGrid2(owner), m_detalhe(detalhe)
{
    setObjectName(QStringLiteral("F_Faturamento_Detalhe_Romaneio_Frete"));
    SetCaption(QStringLiteral("Valor Frete"));
    // New records are switched off: the dialog only alters the load list already open.
    B_Novo->hide();
    Novo1->setVisible(false);
    TDataSource *fonte = F_Faturamento->DS_Romaneio;
    auto *g = new QGridLayout(Panel_Client);
    auto edita = [&](int linha, const QString &caption, const QString &nome, const QString &coluna, TLabel **rotulo = nullptr) {
        auto *l = new TLabel(Panel_Client, caption);
        if (rotulo)
            *rotulo = l;
        g->addWidget(l, linha, 0);
        auto *e = new TDBEdit(Panel_Client);
        e->setObjectName(nome);
        e->SetDataSource(fonte);
        e->SetDataField(coluna);
        g->addWidget(e, linha, 1);
        return e;
    };
    // Only this label is kept, since FormShow may replace its caption.
    edtValorFrete = edita(0, QStringLiteral("Valor Frete (KG)"), QStringLiteral("edtValorFrete"), QStringLiteral("VALOR_FRETE_TABELA"), &lblValorFrete);
    edtValorDescarga = edita(1, QStringLiteral("Valor Descarga"), QStringLiteral("edtValorDescarga"), QStringLiteral("VALOR_DESCARGA"));
    edtValorPedagio = edita(2, QStringLiteral("Valor Pedágio"), QStringLiteral("edtValorPedagio"), QStringLiteral("VALOR_PEDAGIO"));
    edtValorSeguro = edita(3, QStringLiteral("Valor Seguro"), QStringLiteral("edtValorSeguro"), QStringLiteral("VALOR_SEGURO"));
    edtDespesaAdicional = edita(4, QStringLiteral("Despesa Adicional"), QStringLiteral("edtDespesaAdicional"), QStringLiteral("DESPESA_ADICIONAL_FRETE"));
    g->addWidget(new TLabel(Panel_Client, QStringLiteral("Justificativa")), 5, 0);
    DBMemo1 = new TDBMemo(Panel_Client);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->SetDataSource(fonte);
    DBMemo1->SetDataField(QStringLiteral("JUSTIFICATIVA_ALTERACAO_FRETE"));
    g->addWidget(DBMemo1, 5, 1);
    // Passing false takes over the container's freight without calling AtualizaFretePedidos.
    edtValorFrete->OnExit = [this](QObject *) { m_detalhe->validarFreteContainer(false); };
    resize(460, 320);
}

TF_Faturamento_Detalhe_Romaneio_Frete::~TF_Faturamento_Detalhe_Romaneio_Frete()
{
    if (F_Faturamento_Detalhe_Romaneio_Frete == this)
        F_Faturamento_Detalhe_Romaneio_Frete = nullptr;
}

void TF_Faturamento_Detalhe_Romaneio_Frete::FormShow()
{
    TF_DetailGrid2::FormShow();
    edtValorFrete->setFocus();
    // With the query closed or empty, the caption set in the constructor stays.
    if (m_detalhe->Q_ValoresTelaAutomatico->Active() && !m_detalhe->Q_ValoresTelaAutomatico->IsEmpty())
        lblValorFrete->SetCaption(m_detalhe->Q_ValoresTelaAutomatico->FieldByName(QStringLiteral("LABEL_FRETE"))->AsString());
    HabilitaDespesasFrete();
}

// The flags are read at the moment of the call, so a later change to them needs another call. The
// freight value and the justification are not governed here.
void TF_Faturamento_Detalhe_Romaneio_Frete::HabilitaDespesasFrete()
{
    HabilitaCampo(edtValorDescarga, m_detalhe->vPermiteAlterarDescarga);
    HabilitaCampo(edtValorPedagio, m_detalhe->vPermiteAlterarPedagio);
    HabilitaCampo(edtValorSeguro, m_detalhe->vPermiteAlterarSeguro);
    HabilitaCampo(edtDespesaAdicional, m_detalhe->vPermiteAlterarDespAdic);
}

void TF_Faturamento_Detalhe_Romaneio::b_AlterarFreteClick(QObject *)
{
    if (!b_AlterarFrete->isEnabled())
        return;
    // This runs before the confirmation, so its effect remains even if the user is then refused.
    GravaRomaneioFrete();
    if (!ConfirmaUsuarioFrete())
        return;
    TQuery *r = Romaneio();
    struct Limpa {
        TQuery *r;
        ~Limpa()
        {
            F_Faturamento->GravandoFreteRomaneio = false;
            if (!EmEdicao(r))
                r->Edit();
        }
    } limpa{r};
    // Set only once limpa exists, so every exit from here on, an exception included, clears it.
    // Locals die in reverse order: the dialog goes first and resets its global pointer, then limpa
    // clears the flag and puts the load list back into edit mode.
    F_Faturamento->GravandoFreteRomaneio = true;
    F_Faturamento->grava_romaneio = true;
    auto dialogo = std::make_unique<TF_Faturamento_Detalhe_Romaneio_Frete>(this, this);
    F_Faturamento_Detalhe_Romaneio_Frete = dialogo.get();
    TQuery *tabela = r;
    dialogo->AlteraRegistro(tabela);
    r->CommitUpdates();
}

// Containers of the load list's orders whose freight differs from the load list's.
void TF_Faturamento_Detalhe_Romaneio::validarFreteContainer(bool recalcularTotal)
{
    // Without GROUP BY the aggregates return one row even when there are no containers, so the
    // fields can be read directly. With containers at 100 and 120, the 120 is the one compared.
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG#4407*/ NVL(MAX(C.VALOR_FRETE), 0), COUNT(DISTINCT C.ID_CONTAINER) FROM NOVRA_VEN.CONTAINER C\n"
                                         " WHERE C.SEQUENCIAL_PEDIDO IN (SELECT SEQUENCIAL_PEDIDO FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO)"));
    q->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(SequencialRomaneio());
    q->Open();
    TQuery *r = Romaneio();
    const double container = q->Fields(0)->AsFloat();
    const double atual = r->FieldByName(QStringLiteral("VALOR_FRETE"))->AsFloat();
    if (q->Fields(1)->AsInteger() < 1 || container == atual)
        return;
    const QString formato = QStringLiteral("#,###,###,##0.0000");
    if (MessageBox(QStringLiteral("O Valor do Frete informado no Container(") + FormatFloat(formato, container)
                       + QStringLiteral(") está diferente do valor informado no Fechamento dessa tela(") + FormatFloat(formato, atual)
                       + QStringLiteral(").\rDeseja usar o valor informado no Container?"),
                   QStringLiteral(".:: Atenção ::."), MB_YESNO | MB_ICONWARNING)
        != IDYES)
        return;
    // The record may be in browse state here, and a field can only be assigned while editing.
    if (!EmEdicao(r))
        r->Edit();
    r->FieldByName(QStringLiteral("VALOR_FRETE"))->SetAsFloat(container);
    if (recalcularTotal)
        AtualizaFretePedidos();
}
