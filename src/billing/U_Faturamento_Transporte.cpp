// The "Transporte" page of the Romaneio tab: carrier, vehicle, driver and deliverers of the load
// list being built, typed or chosen from their searches, their names looked up on leaving.
#include "billing/U_Faturamento.h"
#include "billing/U_Romaneio_SQL.h"
#include "billing/U_Romaneio_Transporte.h"

#include "db/DatabaseError.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"

// Joins each edit to its search button and its exit handler. It has to run before the searches are
// used, since pesquisaTransporteTMP finishes by calling the edit's OnExit.
void TF_Faturamento::ligaEventosTransporte()
{
    struct Ligacao {
        TDBEdit *edit;
        TSpeedButton *botao;
    };
    for (const Ligacao &l : {Ligacao{edtTransportadora, b_transportadora}, Ligacao{edtVeiculo, b_veiculo}, Ligacao{edtMotorista, b_motorista},
                             Ligacao{edtEntregador, b_entregador}, Ligacao{edtEntregador2, b_entregador2}}) {
        // The button is copied into the handler by value, because the loop's list is gone by the
        // time a key is pressed.
        TSpeedButton *botao = l.botao;
        l.edit->OnKeyDown = [botao](QObject *, int &key, Qt::KeyboardModifiers) {
            if (key == VK_F3) {
                // Zeroing the key marks F3 as used, so it isn't handled again after the search.
                key = 0;
                botao->Click();
            }
        };
    }
    edtTransportadora->OnExit = [this](QObject *s) { DBEdit2Exit(s); };
    edtVeiculo->OnExit = [this](QObject *s) { DBEdit7Exit(s); };
    edtMotorista->OnExit = [this](QObject *s) { DBEdit8Exit(s); };
    edtEntregador->OnExit = [this](QObject *s) { DBEdit9Exit(s); };
    edtEntregador2->OnExit = [this](QObject *s) { DBE_Entregador2Exit(s); };
    b_transportadora->OnClick = [this](QObject *s) { b_transportadoraClick(s); };
    b_veiculo->OnClick = [this](QObject *s) { b_veiculoClick(s); };
    b_motorista->OnClick = [this](QObject *s) { b_motoristaClick(s); };
    b_entregador->OnClick = [this](QObject *s) { b_entregadorClick(s); };
    b_entregador2->OnClick = [this](QObject *s) { b_entregador2Click(s); };
}

// Looks up the carrier's name from its code. It does nothing unless the temporary row is being
// edited, so just passing through the field changes nothing. An empty or unknown code clears the
// name and the CT-e order, which is checked against the carrier at posting.
void TF_Faturamento::DBEdit2Exit(QObject *)
{
    TRxMemoryData *r = Q_RomaneioTMP;
    if (!EmEdicao(r))
        return;
    TField *transportadora = r->FieldByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"));
    auto limpa = [r] {
        r->FieldByName(QStringLiteral("RAZAO_SOCIAL"))->Clear();
        r->FieldByName(QStringLiteral("ID_CTE_PEDIDO"))->Clear();
    };
    if (transportadora->IsNull()) {
        limpa();
        return;
    }
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG# 4405*/ razao_social, gerar_conhecimento_transporte, id_entidade\n"
                                         "  FROM NOVRA_VEN.TRANSPORTADORA WHERE sequencial_transportadora = :SEQUENCIAL_TRANSPORTADORA"));
    q->ParamByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"))->SetAsFloat(transportadora->AsFloat());
    q->Open();
    if (q->IsEmpty()) {
        limpa();
        return;
    }
    r->FieldByName(QStringLiteral("RAZAO_SOCIAL"))->SetValue(q->Fields(0)->Value());
    // The name is already on the row when an inactive carrier is reported, so the user sees which
    // one is meant. Abort then cuts the exit short.
    if (EntidadeAtiva(q->Fields(2)->AsFloat()) == 0) {
        MessageBox(QStringLiteral("Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "), Caption(),
                   MB_OK | MB_ICONERROR);
        Abort();
    }
}

void TF_Faturamento::DBEdit7Exit(QObject *)
{
    if (!EmEdicao(Q_RomaneioTMP))
        return;
    // The driver's and first deliverer's exits are handed over with their edits, so the shared
    // vehicle routine can trigger the same look-ups as leaving those fields by hand.
    SaidaVeiculo(this, Q_RomaneioTMP, edtVeiculo->Text(), vCodigoVeiculoOld,
                 {edtMotorista, edtEntregador, [this] { DBEdit8Exit(edtMotorista); }, [this] { DBEdit9Exit(edtEntregador); }});
}

void TF_Faturamento::exitFuncionarioTMP(int qual)
{
    if (EmEdicao(Q_RomaneioTMP))
        SaidaFuncionario(this, Q_RomaneioTMP, qual);
}

// Common path of the five search buttons. The row must already exist; it is put into edit mode
// before the search, since the exit handlers ignore a row that isn't being edited. A cancelled
// search leaves the field as it was, but the row stays in edit mode.
void TF_Faturamento::pesquisaTransporteTMP(TDBEdit *edit, const QString &campo, const std::function<QVariant()> &abre)
{
    TRxMemoryData *r = Q_RomaneioTMP;
    if (!r->Active() || r->IsEmpty())
        return;
    if (!EmEdicao(r))
        r->Edit();
    SetActiveControl(edit);
    const QVariant v = abre();
    if (v.isNull() || !v.isValid())
        return;
    r->FieldByName(campo)->SetValue(v);
    // Setting the field from code doesn't make the user leave the edit, so its exit is called by
    // hand. A chosen code thus goes through the same look-up and checks as a typed one.
    if (edit->OnExit)
        edit->OnExit(edit);
}

void TF_Faturamento::b_transportadoraClick(QObject *)
{
    pesquisaTransporteTMP(edtTransportadora, QStringLiteral("SEQUENCIAL_TRANSPORTADORA"), PesquisaTransportadora);
}

void TF_Faturamento::b_veiculoClick(QObject *) { pesquisaTransporteTMP(edtVeiculo, QStringLiteral("CODIGO_VEICULO"), PesquisaVeiculo); }

// Driver and both deliverers use the same employee search; only the edit and the field that
// receives the code differ. These two must belong together, or the exit would look up a different
// person from the one chosen.
void TF_Faturamento::b_motoristaClick(QObject *) { pesquisaTransporteTMP(edtMotorista, QStringLiteral("CODIGO_MOTORISTA"), PesquisaFuncionario); }

void TF_Faturamento::b_entregadorClick(QObject *) { pesquisaTransporteTMP(edtEntregador, QStringLiteral("CODIGO_ENTREGADOR"), PesquisaFuncionario); }

void TF_Faturamento::b_entregador2Click(QObject *)
{
    pesquisaTransporteTMP(edtEntregador2, QStringLiteral("CODIGO_ENTREGADOR2"), PesquisaFuncionario);
}
