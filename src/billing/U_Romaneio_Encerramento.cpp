// Closing a load list for billing ("&Fechar Romaneio") and reopening it
// ("&Reabrir Romaneio") while nothing of it is billed; and the national
// sanitary certificates of the load list.
#include "billing/U_Faturamento.h"
#include "billing/U_Romaneio_Detalhe.h"
#include "billing/U_Romaneio_SQL.h"
#include "billing/U_Faturamento_Travas.h"
#include "db/Database.h"
#include "db/DatabaseError.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "vcl/Dialogs.h"

#include <cmath>

namespace {

// These two captions double as the form's open or closed state: AtualizaSituacaoFechamento sets
// one of them and Encerrado compares against the other, so a changed text has to be changed here
// and nowhere else.
const QString kFechar = QStringLiteral("&Fechar Romaneio");
const QString kReabrir = QStringLiteral("&Reabrir Romaneio");

}  // namespace

// Reads the button's caption, not the row, so the answer is that of the last
// AtualizaSituacaoFechamento call.
bool TF_Faturamento_Detalhe_Romaneio::Encerrado() const
{
    return btnEncerrar->text() == kReabrir;
}

// The seal alone decides: one non-blank character counts as closed, and DATA_LIBERACAO_FATURAMENTO
// is not consulted. A seal of "123" locks the panels and offers reopening, while one of only
// spaces leaves them enabled and offers closing.
void TF_Faturamento_Detalhe_Romaneio::AtualizaSituacaoFechamento(const QString &lacre)
{
    const bool fechado = !lacre.trimmed().isEmpty();
    for (QWidget *c : {static_cast<QWidget *>(pnlPainelDados), static_cast<QWidget *>(TabSheet2), static_cast<QWidget *>(TabSheet3),
                       static_cast<QWidget *>(TabFreteAutomatico), static_cast<QWidget *>(TabExpedicaoArmazem),
                       static_cast<QWidget *>(tabRemessaFormacaoLote), static_cast<QWidget *>(pFrete)})
        HabilitaControlesTag(c, !fechado, 99);
    // The seal's time goes with the seal, locked as the grid suite's date edits are.
    cxDBTimeEdit1->setEnabled(!fechado);
    btnEncerrar->setText(fechado ? kReabrir : kFechar);
    b_FecharFrete->setEnabled(!fechado);
}

void TF_Faturamento_Detalhe_Romaneio::btnEncerrarClick(QObject *)
{
    // fecharRomaneio insists on a closed freight only while this flag is set, so it is raised
    // before either path runs.
    F_Faturamento->grava_romaneio = true;
    // Order matters: AjustaEdicaoColunasItens gets its argument from Encerrado, which reads the
    // caption the first call has just set.
    auto fim = [this] {
        AtualizaSituacaoFechamento(Romaneio()->FieldByName(QStringLiteral("NUMERO_LACRE"))->AsString());
        AjustaEdicaoColunasItens(!Encerrado());
    };
    // Refusals leave by exception through Abort, so the controls are refreshed on that path too
    // before the exception goes on to the caller.
    try {
        if (Encerrado())
            reabrirRomaneio();
        else
            fecharRomaneio();
    } catch (...) {
        fim();
        throw;
    }
    fim();
}

// The item changes and the load-list row go in one transaction: a refusal of
// the row's rules or a failed write leaves neither written, and the row stays
// in edit state as typed. The row is locked first; `situacao` names the columns
// whose state (set or empty) must still be the one this form read, so what
// another workstation stored meanwhile is refused instead of overwritten.
void TF_Faturamento_Detalhe_Romaneio::gravaEncerramento(const std::function<void()> &alteracoes, const QStringList &situacao)
{
    TQuery *r = Romaneio();
    TDatabase *db = r->database();
    try {
        NumaTransacao(db, [&] {
            TravaRomaneio(SequencialRomaneio());
            if (!situacao.isEmpty()) {
                auto gravado = NovaConsulta(QStringLiteral("SELECT ") + situacao.join(QStringLiteral(", "))
                                            + QStringLiteral(" FROM NOVRA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :r"));
                gravado->ParamByName(QStringLiteral("r"))->SetAsFloat(SequencialRomaneio());
                gravado->Open();
                for (int i = 0; i < int(situacao.size()); ++i) {
                    // OldValue is the value as read from the database, untouched by what was typed
                    // since. Only set against empty is compared: a release date read as empty but
                    // stored by now is refused, whereas one date replaced by another would pass. A
                    // row that no longer exists is refused as well.
                    const QVariant lido = r->FieldByName(situacao[i])->OldValue();
                    const bool vazioLido = lido.isNull() || lido.toString().trimmed().isEmpty();
                    if (gravado->IsEmpty() || gravado->Fields(i)->IsNull() != vazioLido) {
                        MessageBox(QStringLiteral("Atenção! O romaneio foi alterado por outro usuário. Feche o romaneio e abra-o novamente."),
                                   Caption(), MB_OK | MB_ICONWARNING);
                        Abort();
                    }
                }
            }
            // The callback assigns fields of the row, which needs edit state, and it runs before
            // Post so that the record rules judge the row with those changes in it.
            if (!EmEdicao(r))
                r->Edit();
            alteracoes();
            r->Post();
            r->ApplyUpdates();
        });
    } catch (...) {
        // When ApplyUpdates fails, Post has already taken the row out of edit state, so it is put
        // back before the error goes on.
        if (!EmEdicao(r))
            r->Edit();
        throw;
    }
    // The cached changes are dropped only once the transaction has succeeded; until then they are
    // needed for another attempt. The items are opened again because both callers change them with
    // direct UPDATE statements that Q_Item_Pedido does not see.
    r->CommitUpdates();
    r->Edit();
    AbreItens();
}

// Checks run from cheap to costly: confirmation, seal, freight, then every item. Answering no
// simply returns, while a failed check shows its box and aborts. Only when all have passed does
// gravaEncerramento write the missing items and the release date and user together.
void TF_Faturamento_Detalhe_Romaneio::fecharRomaneio()
{
    if (MessageBox(QStringLiteral("Deseja fechar o Romaneio? "), Caption(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // A disabled control cannot take the focus, so with the time edit locked the focus is cleared
    // instead.
    if (ActiveControl() == DBEdit6)
        SetActiveControl(cxDBTimeEdit1->isEnabled() ? static_cast<QWidget *>(cxDBTimeEdit1) : nullptr);
    TQuery *r = Romaneio();
    // Hands text still pending in the bound controls to the row, so the checks below read what is
    // on the screen.
    r->UpdateRecord();
    auto f = [r](const char *n) { return r->FieldByName(QString::fromLatin1(n)); };
    if (f("NUMERO_LACRE")->AsString().trimmed().isEmpty()) {
        MessageBox(QStringLiteral("Atenção! É necessário informar o número do lacre!"), Caption(), MB_OK | MB_ICONERROR);
        Abort();
    }
    vCodigoModalidadeFrete = f("CODIGO_MODALIDADE_FRETE")->AsInteger();
    bool frete = false;
    TQuery *par = F_Faturamento->Q_Parametros;
    // With the parameter at 1, modality 0 requires a closed freight, modality 3 requires it only
    // if cobrarFreteCliente says so, and other modalities do not. With any other parameter value,
    // or no parameter row, nothing is required.
    if (par->Active() && !par->IsEmpty() && par->FieldByName(QStringLiteral("FECHAMENTO_FRETE_FATURAMENTO"))->AsInteger() == 1) {
        if (vCodigoModalidadeFrete == 0)
            frete = true;
        else if (vCodigoModalidadeFrete == 3)
            frete = F_Faturamento->cobrarFreteCliente(SequencialRomaneio());
    }
    F_Faturamento->frete = frete;
    HabilitaBotoesFrete();
    if (F_Faturamento->grava_romaneio && frete && f("DATA_FECHAMENTO_FRETE")->IsNull()) {
        MessageBox(QStringLiteral("Atenção! É Necessário fazer o Encerramento do Frete, caso informado o número do lacre!"), Caption(),
                   MB_OK | MB_ICONWARNING);
        Abort();
    }
    // An item still being edited is posted first, so the loop below judges its typed values.
    if (EmEdicao(Q_Item_Pedido))
        Q_Item_Pedido->Post();
    // Every item is checked before anything of the closing is written.
    const bool consistePeso = F_Faturamento->Q_Parametros->Active() && !F_Faturamento->Q_Parametros->IsEmpty()
        && F_Faturamento->Q_Parametros->FieldByName(QStringLiteral("CONSISTE_EXPED_PESO_LIQUIDO"))->AsInteger() == 1;
    // Keys of the missing items, only collected here: a later item may still be refused, and then
    // none of them may have been changed.
    std::vector<double> emFalta;
    TQuery *q = Q_Item_Pedido;
    auto fi = [q](const char *n) { return q->FieldByName(QString::fromLatin1(n)); };
    for (q->First(); !q->Eof(); q->Next()) {
        const QString produto = fi("CODIGO_PRODUTO")->AsString() + QStringLiteral(" - ") + fi("DESCRICAO")->AsString();
        // A missing item may have no weight and no quantity. It still goes through the weight
        // comparison below, where 0 against 0 gives no difference.
        const bool falta = fi("CANCELADO")->AsInteger() == 1;
        if (!falta && fi("QUANTIDADE_PESO")->AsFloat() == 0) {
            MessageBox(QStringLiteral("Atenção! Informe o Peso para o Produto ") + produto, Caption(), MB_OK | MB_ICONERROR);
            Abort();
        }
        if (!falta && fi("QUANTIDADE_EXPEDIDO")->AsFloat() == 0) {
            MessageBox(QStringLiteral("Atenção! Informe a Quantidade para o Produto ") + produto, Caption(), MB_OK | MB_ICONERROR);
            Abort();
        }
        if (consistePeso) {
            const double unitario = fi("PESO_LIQUIDO")->AsFloat();
            // The unit weight is the divisor of the next step, so zero has to be refused before
            // it.
            if (unitario == 0) {
                MessageBox(QStringLiteral("Atenção! Informe o Peso Líquido para o Produto ") + produto, Caption(), MB_OK | MB_ICONERROR);
                Abort();
            }
            const double previsto = fi("QUANTIDADE_PESO")->AsFloat() / unitario;
            const double informado = fi("QUANTIDADE_EXPEDIDO")->AsFloat();
            // One unit of difference is tolerated either way. A weight of 100 at 10 per unit
            // predicts 10, so 9 to 11 pass and 12 is refused.
            if (std::fabs(informado - previsto) > 1) {
                MessageBox(QStringLiteral("Atenção! Quantidade x Peso divergente. Pedido: ") + fi("NUMERO_PEDIDO")->AsString()
                               + QStringLiteral(", Produto ") + produto + QStringLiteral(". Quantidade Prevista ")
                               + QString::number(qint64(std::llround(previsto + 0.4999))) + QStringLiteral(" quantidade informada ")
                               + QString::number(ArredondaValor(2, informado)),
                           Caption(), MB_OK | MB_ICONERROR);
                Abort();
            }
        }
        if (falta)
            emFalta.push_back(fi("SEQUENCIAL_ITEM_PEDIDO")->AsFloat());
    }
    // Naming the release date makes the write fail if another workstation closed the load list
    // after this form read it.
    gravaEncerramento(
        [&] {
            // QUANTIDADE_ORIGINAL is left alone, since reopening takes the ordered quantity back
            // from it.
            auto u = NovaConsulta(
                QStringLiteral("UPDATE NOVRA_VEN.ITEM_PEDIDO SET ROTULO = 'CANCELADO', EXPEDIDO = 1, QUANTIDADE = 0 WHERE SEQUENCIAL_ITEM_PEDIDO = :i"));
            for (const double item : emFalta) {
                u->ParamByName(QStringLiteral("i"))->SetAsFloat(item);
                u->ExecSQL();
            }
            f("DATA_LIBERACAO_FATURAMENTO")->SetAsDateTime(DataHoraServidor());
            f("USUARIO_LIBERACAO_FATURAMENTO")->SetAsString(UsuarioBanco());
        },
        {QStringLiteral("DATA_LIBERACAO_FATURAMENTO")});
}

// Works in two passes: the items are read and credit-checked first, then the changes are written
// by key in one transaction. No column state is passed to gravaEncerramento; the repeated billing
// query is the guard here.
void TF_Faturamento_Detalhe_Romaneio::reabrirRomaneio()
{
    if (MessageBox(QStringLiteral("Deseja reabrir o romaneio? "), Caption(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // Asked again under the lock: a workstation may bill the load list meanwhile.
    auto recusaFaturado = [this] {
        // A single billed order is enough to block reopening the whole load list.
        auto faturado =
            NovaConsulta(QStringLiteral("SELECT COUNT(*) FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = :r AND DATA_FATURAMENTO IS NOT NULL"));
        faturado->ParamByName(QStringLiteral("r"))->SetAsFloat(SequencialRomaneio());
        faturado->Open();
        if (faturado->Fields(0)->AsInteger() > 0) {
            MessageBox(QStringLiteral("Atenção romaneio já faturado! Não é permitido desfazer o encerramento!"), Caption(), MB_OK | MB_ICONERROR);
            Abort();
        }
    };
    recusaFaturado();
    if (EmEdicao(Q_Item_Pedido))
        Q_Item_Pedido->Post();
    // A missing item shipped without reader gets its ordered quantity back, so
    // its order's value grows: the credit checks pass for every such item before
    // anything is written.
    TQuery *q = Q_Item_Pedido;
    // Two lists, because EXPEDIDO is reset on every item but the quantity comes back only for
    // missing items whose MODO_EMBARQUE is "B".
    std::vector<double> itens, restaurados;
    for (q->First(); !q->Eof(); q->Next()) {
        itens.push_back(q->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->AsFloat());
        if (q->FieldByName(QStringLiteral("CANCELADO"))->AsInteger() == 1
            && q->FieldByName(QStringLiteral("MODO_EMBARQUE"))->AsString() == QLatin1String("B")) {
            restaurados.push_back(itens.back());
            // The increase is the full ordered value, as closing set the quantity to 0: 10 units
            // at 2.50 are checked as 25.00. A value of zero adds nothing to the credit and skips
            // the check.
            const double valor = ArredondaValor(
                2, q->FieldByName(QStringLiteral("QUANTIDADE_ORIGINAL"))->AsFloat() * q->FieldByName(QStringLiteral("VALOR_UNITARIO"))->AsFloat());
            if (valor > 0)
                VerificaCredito(valor);
        }
    }
    gravaEncerramento([&] {
        recusaFaturado();
        // Clearing the seal is also what makes the form show as open again, since btnEncerrarClick
        // derives the state from NUMERO_LACRE afterwards.
        for (const char *c : {"DATA_LIBERACAO_FATURAMENTO", "USUARIO_LIBERACAO_FATURAMENTO", "NUMERO_LACRE"})
            Romaneio()->FieldByName(QString::fromLatin1(c))->Clear();
        auto restaura = NovaConsulta(
            QStringLiteral("UPDATE NOVRA_VEN.ITEM_PEDIDO SET ROTULO = NULL, QUANTIDADE = QUANTIDADE_ORIGINAL WHERE SEQUENCIAL_ITEM_PEDIDO = :i"));
        for (const double item : restaurados) {
            restaura->ParamByName(QStringLiteral("i"))->SetAsFloat(item);
            restaura->ExecSQL();
        }
        auto aberto = NovaConsulta(QStringLiteral("UPDATE NOVRA_VEN.ITEM_PEDIDO SET EXPEDIDO = 0 WHERE SEQUENCIAL_ITEM_PEDIDO = :i"));
        for (const double item : itens) {
            aberto->ParamByName(QStringLiteral("i"))->SetAsFloat(item);
            aberto->ExecSQL();
        }
    });
}

// ---- sanitary certificates
// -------------------------------------------------------------------------

namespace {

// Posting and deleting only reach the query's cache; this sends them to the database.
// CommitUpdates comes after the transaction, so a failed write keeps the pending changes.
void gravaCertificado(TQuery *q)
{
    NumaTransacao(q->database(), [q] { q->ApplyUpdates(); });
    q->CommitUpdates();
}

}  // namespace

void TF_Faturamento_Detalhe_Romaneio::Q_CertificadoBeforePost(TDataSet *ds)
{
    // An empty row is dropped instead of stored.
    if (ds->FieldByName(QStringLiteral("CERTIFICADO_SANITARIO_NACIONAL"))->AsString().trimmed().isEmpty()) {
        // Cancel alone would let the running Post carry on, so Abort ends it and AfterPost does
        // not store anything. For an existing row whose text was blanked, this undoes the edit and
        // keeps the row.
        ds->Cancel();
        Abort();
    }
}

// Each posted certificate is stored at once, not together with the load list.
void TF_Faturamento_Detalhe_Romaneio::Q_CertificadoAfterPost(TDataSet *)
{
    gravaCertificado(Q_Certificado);
}

void TF_Faturamento_Detalhe_Romaneio::btn_AdicionaClick(QObject *)
{
    if (!Q_Certificado->Active())
        return;
    Q_Certificado->Append();
    SetActiveControl(DBGrid2);
    DBGrid2->SetSelectedIndex(0);
}

void TF_Faturamento_Detalhe_Romaneio::btn_excluirClick(QObject *)
{
    if (!Q_Certificado->Active() || Q_Certificado->IsEmpty()) {
        MessageBox(QStringLiteral("Não existe nenhum registro para ser excluído!"), QStringLiteral(".:: Advertência ::."), MB_OK | MB_ICONWARNING);
        return;
    }
    // A row still being inserted was never stored, so cancelling it is enough.
    if (Q_Certificado->State() == TDataSetState::dsInsert) {
        Q_Certificado->Cancel();
        return;
    }
    Q_Certificado->Delete();
    // AfterPost does not fire for a deletion, so it has to be stored explicitly.
    gravaCertificado(Q_Certificado);
}

// Leaving the column stores a filled certificate through AfterPost and opens a fresh row, so
// several can be typed in succession. A blank row already being inserted is kept instead of adding
// another.
void TF_Faturamento_Detalhe_Romaneio::DBGrid2ColExit()
{
    if (EmEdicao(Q_Certificado) && !Q_Certificado->FieldByName(QStringLiteral("CERTIFICADO_SANITARIO_NACIONAL"))->AsString().trimmed().isEmpty())
        Q_Certificado->Post();
    if (Q_Certificado->State() != TDataSetState::dsInsert)
        Q_Certificado->Append();
    SetActiveControl(DBGrid2);
    DBGrid2->SetSelectedIndex(0);
}

// Settles the current row: a blank new one is cancelled, a blank existing one is deleted and
// stored, and a filled one in edit is posted. Deleting here differs from Q_CertificadoBeforePost,
// which would only undo the blanking.
void TF_Faturamento_Detalhe_Romaneio::GravaCertificados()
{
    if (!Q_Certificado->Active())
        return;
    const bool vazio = Q_Certificado->FieldByName(QStringLiteral("CERTIFICADO_SANITARIO_NACIONAL"))->AsString().trimmed().isEmpty();
    if (vazio && !Q_Certificado->IsEmpty()) {
        if (Q_Certificado->State() == TDataSetState::dsInsert)
            Q_Certificado->Cancel();
        else if (!Q_Certificado->IsEmpty()) {
            Q_Certificado->Delete();
            gravaCertificado(Q_Certificado);
        }
    }
    // After a cancel or delete above the query is no longer in edit state, so this posts only a
    // row that is still being typed.
    if (EmEdicao(Q_Certificado))
        Q_Certificado->Post();
}
