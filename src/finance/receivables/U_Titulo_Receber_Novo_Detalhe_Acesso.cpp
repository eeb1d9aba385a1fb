// The receivable title editor's field access: by state, origin, approval and user, the discount
// and local-company locks of the instructions, the read-only view, the origin items and the
// approval button with its situation panel.
#include "billing/U_Faturamento_Nota_Saida.h"
#include "db/Database.h"
#include "db/DatabaseError.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe_Interno.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"

#include <QRadioButton>

using namespace detalhe_receber;

// Item numbers follow the order of the group's direct child radio buttons, and a number outside
// that range gives false. isEnabledTo stops short of the group itself, so the group is tested
// separately; a disabled group makes every item count as disabled, whatever its own flag.
bool TF_Titulo_Receber_Novo_Detalhe::OrigemHabilitada(int item) const
{
    const QList<QRadioButton *> b = AdrockDBRadioGroup1->findChildren<QRadioButton *>(QString(), Qt::FindDirectChildrenOnly);
    return item >= 0 && item < b.size() && b[item]->isEnabledTo(AdrockDBRadioGroup1) && AdrockDBRadioGroup1->isEnabled();
}

// Sets only the button's own flag, so an item enabled here stays unusable while the group is
// disabled. A number out of range is ignored.
void TF_Titulo_Receber_Novo_Detalhe::HabilitaOrigem(int item, bool habilita)
{
    const QList<QRadioButton *> b = AdrockDBRadioGroup1->findChildren<QRadioButton *>(QString(), Qt::FindDirectChildrenOnly);
    if (item >= 0 && item < b.size())
        b[item]->setEnabled(habilita);
}

// Locks by read-only and grey colour instead of disabling. A widget that is neither a TDBEdit nor
// a TDataTitulo gets only the enabling and the colour.
void TF_Titulo_Receber_Novo_Detalhe::campoEditavel(QWidget *w, bool editavel)
{
    if (auto *e = qobject_cast<TDBEdit *>(w))
        e->SetReadOnly(!editavel);
    else if (auto *d = dynamic_cast<TDataTitulo *>(w))
        d->Trava(!editavel);
    // This also undoes an earlier setEnabled(false) on the same widget, even when the call is
    // locking it. A lock made by disabling therefore has to be applied after this call.
    w->setEnabled(true);
    SetColor(w, editavel ? clr::clWindow : clr::clBtnFace);
    // Pairs an edit with its search button by object name, so that a locked DBEdit2 also turns off
    // b_cliente. Renaming either object silently breaks the pair, since a name not found is
    // skipped.
    static const QHash<QString, QString> botoes{
        {"DBEdit11", "b_Local"},  {"DBEdit30", "b_empresa"},         {"DBEdit12", "B_Especie"}, {"DBEdit2", "b_cliente"},
        {"DBEdit14", "b_emitente"}, {"DBEdit16", "b_representante"}, {"DBEdit3", "b_empenho"},  {"DBEdit15", "b_objeto_custo"},
        {"DBEdit8", "b_Especie_Cobranca"}, {"DBEdit27", "b_banco"},   {"DBEdit17", "b_conta_corrente"}, {"DBEdit13", "b_indice"},
    };
    const QString b = botoes.value(w->objectName());
    if (!b.isEmpty())
        if (auto *botao = findChild<TSpeedButton *>(b))
            botao->setEnabled(editavel);
}

void TF_Titulo_Receber_Novo_Detalhe::trava(std::initializer_list<QWidget *> controles, bool editavel)
{
    for (QWidget *w : controles)
        campoEditavel(w, editavel);
}

// The two directions are not mirror images: locking leaves DBEdit12, DBEdit27, DBEdit5, DBEdit7,
// DBEdit10 and DBEdit30 as they were. Opening goes through campoEditavel and re-enables DBEdit7,
// so a discount lock set earlier is lost for that edit.
void TF_Titulo_Receber_Novo_Detalhe::HabilitaCamposTitulo(bool habilita)
{
    if (habilita) {
        trava({DBEdit12, DBEdit1, DBEdit2, DBEdit16, DBEdit3, DBEdit15, DBEdit8, DBEdit27, DBEdit5, DBEdit6, DBEdit7, DBEdit10, DBEdit30, DBEdit13,
               DBEdit4, AdrockDBDateTimeEdit1, AdrockDBDateTimeEdit2, AdrockDBDateTimeEdit3},
              true);
        return;
    }
    trava({DBEdit1, DBEdit16, DBEdit2, DBEdit3, DBEdit15, AdrockDBDateTimeEdit1, AdrockDBDateTimeEdit2, AdrockDBDateTimeEdit3, DBEdit4}, false);
    campoEditavel(DBEdit13, false);
    // Must follow campoEditavel, which has just enabled the edit again.
    DBEdit13->setEnabled(false);
    // These two close only when the parameter row exists and holds 0; with a species of 5, say,
    // they keep their current state.
    if (Q_Parametros->Active() && !Q_Parametros->IsEmpty() && Q_Parametros->FieldByName(QStringLiteral("CODIGO_ESPECIE_COBRANCA"))->AsFloat() == 0)
        trava({DBEdit6, DBEdit8}, false);
}

// Works on the enabled flag, not on read-only, because AjustaDataDesconto reads DBEdit7's enabled
// state to learn whether the discount is locked.
void TF_Titulo_Receber_Novo_Detalhe::HabilitaDesconto(bool habilita)
{
    for (QWidget *w : std::initializer_list<QWidget *>{DBEdit7, DBDateEdit4}) {
        w->setEnabled(habilita);
        SetColor(w, habilita ? clr::clWindow : clr::clMenu);
    }
}

void TF_Titulo_Receber_Novo_Detalhe::HabilitaEmpresaLocal(bool habilita)
{
    for (QWidget *w : std::initializer_list<QWidget *>{DBEdit11, b_Local})
        w->setEnabled(habilita);
    SetColor(DBEdit11, habilita ? clr::clWindow : clr::clMenu);
}

// Queries the database on each call, so it sees stored instructions rather than what the screen
// shows. A missing or closed main table counts as no instruction.
bool TF_Titulo_Receber_Novo_Detalhe::ExisteInstrucaoCampo(const QString &campoModificado)
{
    if (!MainTable || !MainTable->Active())
        return false;
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG# 4050*/ COUNT(*) FROM NOVRA_FIN.INSTRUCAO_TITULO IT JOIN NOVRA_FIN.INSTRUCAO_COBRANCA IC "
                                         "ON IC.CODIGO_INSTRUCAO_COBRANCA = IT.CODIGO_INSTRUCAO_COBRANCA "
                                         "WHERE IT.SEQUENCIAL_TITULO_RECEBER = :CHAVE AND IC.CAMPO_MODIFICACAO = :CAMPO"));
    q->ParamByName(QStringLiteral("CHAVE"))->SetValue(campo(MainTable, "CHAVE")->Value());
    // Only the parameter is upper-cased: "desconto" is searched as "DESCONTO", and the column is
    // compared as stored.
    q->ParamByName(QStringLiteral("CAMPO"))->SetAsString(campoModificado.toUpper());
    q->Open();
    return q->Fields(0)->AsInteger() > 0;
}

// Relies on HabilitaDesconto having run first. With the discount open, a null or zero discount
// loses its limit date, while a discount of 10 keeps it; with the discount locked, the data is
// untouched and only the date control is closed.
void TF_Titulo_Receber_Novo_Detalhe::AjustaDataDesconto()
{
    if (DBEdit7->isEnabled()) {
        const TField *d = campo(MainTable, "DESCONTO");
        if (d->IsNull() || d->AsFloat() == 0) {
            // The field may be written only while the row is being edited; otherwise the date
            // stays.
            if (editando(MainTable))
                campo(MainTable, "DATA_DESCONTO")->Clear();
            return;
        }
        return;
    }
    // Read-only and grey; whether the edit is enabled stays as the discount lock left it.
    if (auto *d = dynamic_cast<TDataTitulo *>(DBDateEdit4))
        d->Trava(true);
    SetColor(DBDateEdit4, clr::clMenu);
}

void TF_Titulo_Receber_Novo_Detalhe::FocaPrimeiroCampoEditavel()
{
    for (QWidget *w : std::initializer_list<QWidget *>{DBEdit11, DBEdit30, DBEdit12, DBEdit1, DBEdit2, DBEdit14, DBEdit16, DBEdit3, DBEdit15, DBEdit8,
                                                       DBEdit27, DBEdit17, DBEdit18, DBEdit19, DBEdit21, DBEdit22, DBEdit23, DBEdit13, DBEdit4,
                                                       DBEdit5, DBEdit6}) {
        auto *e = qobject_cast<TDBEdit *>(w);
        // The read-only test is needed because campoEditavel leaves locked edits enabled.
        // isVisibleTo ignores whether the window itself is on screen yet. If no edit qualifies,
        // the focus stays where it is.
        if (w->isEnabled() && w->isVisibleTo(this) && e && !e->isReadOnly()) {
            SetActiveControl(w);
            return;
        }
    }
}

void TF_Titulo_Receber_Novo_Detalhe::ConfiguraAprovacao()
{
    if (!m_mostrando)
        return;
    const bool exige = Q_Parametros->Active() && !Q_Parametros->IsEmpty() &&
                       Q_Parametros->FieldByName(QStringLiteral("OBRIG_APROV_RECEBER_MANUAIS"))->AsInteger() == 1;
    // All three must hold: the company parameter is 1, the title is manual, and the first origin
    // item is selected. Otherwise both the button and the panel are hidden.
    const bool mostra = exige && campo(MainTable, "MANUAL")->AsInteger() == 1 && AdrockDBRadioGroup1->ItemIndex() == 0;
    B_EnviarAprovacao->setVisible(mostra);
    pnlSituacaoAprovacao->setVisible(mostra);
    if (!mostra)
        return;
    PintaSituacaoAprovacao();
    const QString situacao = campo(MainTable, "SITUACAO_APROVACAO")->AsString();
    if (situacao == QLatin1String("P")) {
        B_EnviarAprovacao->SetCaption(QStringLiteral("Enviar Aprovação"));
        B_EnviarAprovacao->setToolTip(QStringLiteral("Enviar Título para Aprovação"));
    } else {
        B_EnviarAprovacao->SetCaption(QStringLiteral("Retornar Edição"));
        B_EnviarAprovacao->setToolTip(QStringLiteral("Retornar Enviar Título Edição"));
    }
}

void TF_Titulo_Receber_Novo_Detalhe::PintaSituacaoAprovacao()
{
    // Reset on each call, because a previous "R" leaves the label reading "Reprovação".
    Label36->SetCaption(QStringLiteral("Aprovação"));
    QString situacao = campo(MainTable, "SITUACAO_APROVACAO")->AsString();
    if (situacao.isEmpty())
        situacao = QStringLiteral("P");
    // Blue with white letters serves "P", an empty situation and any code not tested below.
    QColor fundo(43, 120, 228), letra(Qt::white);
    if (situacao == QLatin1String("N")) {
        fundo = QColor(Qt::yellow);
        letra = QColor(Qt::black);
    } else if (situacao == QLatin1String("A")) {
        fundo = QColor(0, 158, 15);
    } else if (situacao == QLatin1String("R")) {
        fundo = QColor(Qt::red);
        Label36->SetCaption(QStringLiteral("Reprovação"));
    }
    SetColor(pnlSituacaoAprovacao, fundo);
    for (QWidget *w : std::initializer_list<QWidget *>{Label36, DBText_DESCRICAO_SITUACAO}) {
        QPalette p = w->palette();
        p.setColor(QPalette::WindowText, letra);
        w->setPalette(p);
    }
}

// The field access of a title being changed, by its origin and the user (inserting opens all).
void TF_Titulo_Receber_Novo_Detalhe::AcessoPorOrigem()
{
    TDataSet *ds = MainTable;
    // Leaves before the replication test at the end, so on insert the company edit stays open
    // whatever that setting says.
    if (ds->State() == TDataSetState::dsInsert) {
        HabilitaCamposTitulo(true);
        return;
    }
    const QString origem = campo(ds, "ORIGEM")->AsString();
    if (origem == QLatin1String("F") || origem == QLatin1String("M")) {
        // Closes first; the calls after it reopen single fields, so the order cannot be swapped.
        HabilitaCamposTitulo(false);
        campoEditavel(DBEdit27, true);
        // The value can be changed only while the F_Faturamento_Nota_Saida window object exists.
        campoEditavel(DBEdit4, F_Faturamento_Nota_Saida != nullptr);
        const bool semEspeciePadrao = !Q_Parametros->IsEmpty() && Q_Parametros->FieldByName(QStringLiteral("CODIGO_ESPECIE_COBRANCA"))->AsFloat() == 0;
        // Reopens, among others, DBEdit6 and DBEdit8, which HabilitaCamposTitulo has just closed
        // under this same zero parameter. Origin "M", or a null in either integration field, keeps
        // them closed.
        if (semEspeciePadrao && origem == QLatin1String("F") && !campo(ds, "DATA_INTEGRACAO")->IsNull() && !campo(ds, "NUMERO_RECNO_DATAFLEX")->IsNull())
            trava({DBEdit2, DBEdit16, DBEdit8, DBEdit6}, true);
    } else {
        const QString alterar = BuscaValor(QStringLiteral("NOVRA_RH.FUNCIONARIO"), QStringLiteral("ALTERAR_TITULO"), QStringLiteral("USERNAME"), QString(),
                                           UsuarioBanco().trimmed())
                                    .toString();
        const bool prevista = origem == QLatin1String("P");
        // Origin "P" opens the fields for every user, but not the client. Any other origin
        // reaching here needs ALTERAR_TITULO "1", which opens the client too; with "0" the list
        // below is locked.
        if (prevista || alterar == QLatin1String("1")) {
            trava({DBEdit12, DBEdit1, DBEdit16, DBEdit3, DBEdit15, DBEdit13, DBEdit4, DBEdit6, DBEdit8, AdrockDBDateTimeEdit1, AdrockDBDateTimeEdit2,
                   AdrockDBDateTimeEdit3},
                  true);
            campoEditavel(DBEdit2, !prevista);
        } else {
            trava({DBEdit1, DBEdit16, DBEdit2, DBEdit3, DBEdit15, DBEdit13, DBEdit4, DBEdit6, DBEdit8, AdrockDBDateTimeEdit1, AdrockDBDateTimeEdit2,
                   AdrockDBDateTimeEdit3},
                  false);
        }
    }
    // Applies to every origin of an existing title and overrides what the branches above left on
    // this edit.
    campoEditavel(DBEdit30, ValorConfiguracao(QStringLiteral("utiliza_replicacao_dados")).toInt() != 1);
}

// Has to run after the other access rules, since a later campoEditavel with true would make an
// edit writable again.
void TF_Titulo_Receber_Novo_Detalhe::TravaSomenteLeitura()
{
    HabilitaControles(Panel_Client, false);
    // Searches the whole window, so edits outside Panel_Client are covered as well.
    for (TDBEdit *e : findChildren<TDBEdit *>())
        e->SetReadOnly(true);
    for (TDBDateEdit *d : findChildren<TDBDateEdit *>())
        if (auto *t = dynamic_cast<TDataTitulo *>(d))
            t->Trava(true);
    DBMemo1->setReadOnly(true);
    // The tabs stay browsable.
    PageControl1->setEnabled(true);
    // Disabled one by one, after the page control is enabled again, so that buttons on its tabs do
    // not come back with it.
    for (QWidget *w : std::initializer_list<QWidget *>{B_Grava, B_Novo, B_EnviarAprovacao, b_parcela, btnNovoBoleto, btnComplementar, btnSubstituirBoleto})
        w->setEnabled(false);
    // The menu items are hidden too, as disabling the buttons does not affect them.
    for (TMenuItem *m : {Novo1, Grava1})
        m->setVisible(false);
    B_Sair->setEnabled(true);
}
