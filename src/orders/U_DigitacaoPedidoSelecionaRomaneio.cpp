/*
 * Lets the user type or look up a load-list number and hands it to the assembly screen that owns
 * the form. The lookup button and Ok both take their query from SqlRomaneios, so a typed number
 * has to meet the same conditions as a listed one. Ok writes the number and existe_romaneio into
 * the owner, lowers cancela and closes; Cancel and Sair1Click raise cancela and close. FormClose
 * raises cancela again unless Ok had set m_confirmado, so a close that did not go through Ok
 * counts as a cancel.
 */
#include "orders/U_DigitacaoPedidoSelecionaRomaneio.h"

#include "framework/U_PesquisaGlobal5.h"
#include "module/U_NOVRA.h"
#include "orders/U_Adiciona_Pedido_Romaneio.h"
#include "vcl/Dialogs.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

TF_DigitacaoPedidoSelecionaRomaneio *F_DigitacaoPedidoSelecionaRomaneio = nullptr;

// qobject_cast gives null when there is no owner or it is of another class. B_SairClick then still
// checks the number and closes, but has nowhere to write it, so m_tela must be tested before use.
TF_DigitacaoPedidoSelecionaRomaneio::TF_DigitacaoPedidoSelecionaRomaneio(QWidget *owner)
    : TF_Single_Form5(owner), m_tela(qobject_cast<TMontagemRomaneio *>(owner))
{
    setObjectName(QStringLiteral("F_DigitacaoPedidoSelecionaRomaneio"));
    SetCaption(QStringLiteral("Selecione o Romaneio"));
    // The inherited exit button plays the part of Ok here, and the popup's Confirma1 clicks it
    // too, so both routes run the check in B_SairClick.
    B_Sair->SetCaption(QStringLiteral("&Ok"));
    B_Sair->setToolTip(QString());
    SpeedButton3 = ToolBar1->AddButton(QStringLiteral("SpeedButton3"), QStringLiteral("&Cancel"), QStringLiteral("Sair do programa"));
    SpeedButton3->OnClick = [this](QObject *) { SpeedButton3Click(); };
    PopupMenu1 = new TPopupMenu(this);
    Confirma1 = PopupMenu1->Add(QStringLiteral("C&onfirma"), QStringLiteral("Enter"));
    Confirma1->setObjectName(QStringLiteral("Confirma1"));
    Confirma1->OnClick = [this](QObject *) { B_Sair->Click(); };

    auto *linha = new QHBoxLayout;
    linha->addWidget(new TLabel(Panel_Client, QStringLiteral("Romaneio")));
    NumEdit1 = new TNumEdit(Panel_Client);
    NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
    NumEdit1->SetDecimals(0);
    NumEdit1->ShowSeparator = true;
    linha->addWidget(NumEdit1, 1);
    SpeedButton1 = new TSpeedButton(Panel_Client, QStringLiteral("..."));
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->OnClick = [this](QObject *) { SpeedButton1Click(); };
    linha->addWidget(SpeedButton1);
    auto *corpo = new QVBoxLayout(Panel_Client);
    corpo->addLayout(linha);
    corpo->addStretch(1);
    resize(320, 130);
}

void TF_DigitacaoPedidoSelecionaRomaneio::FormCreate()
{
    TF_Single_Form5::FormCreate();
    // Set after the base call and left public, so the creator can switch the mode afterwards. "R"
    // lists by sales region; another value selects the sales-team text in SqlRomaneios.
    vFiltroDigitacaoPedido = QStringLiteral("R");
    cancela = true;
}

// DISTINCT matters most in the team variant, which joins through the orders: a load list with five
// orders of one team would otherwise appear five times.
QString TF_DigitacaoPedidoSelecionaRomaneio::SqlRomaneios(bool porNumero) const
{
    QString sql;
    if (vFiltroDigitacaoPedido == QLatin1String("R"))
        sql = QStringLiteral(
            "SELECT /*PRG# 0274*/ DISTINCT r.sequencial_romaneio \"Romaneio\", r.data \"Data\", rv.nome \"Região de Venda\"\n"
            "  FROM novra_ven.romaneio r\n"
            "  JOIN novra_fin.regiao_usuario ru ON ru.sequencial_regiao_venda = r.sequencial_regiao_venda AND ru.usuario = r.usuario_visto\n"
            "  JOIN novra_fin.regiao_venda rv ON rv.sequencial_regiao_venda = r.sequencial_regiao_venda\n");
    else
        sql = QStringLiteral(
            "SELECT /*PRG# 0274*/ DISTINCT r.sequencial_romaneio \"Romaneio\", r.data \"Data\", ev.descricao \"Equipe de Venda\"\n"
            "  FROM novra_ven.romaneio r\n"
            "  JOIN novra_ven.pedido p ON p.sequencial_romaneio = r.sequencial_romaneio\n"
            "  JOIN novra_ven.equipe_venda ev ON ev.id_equipe_venda = p.id_equipe_venda\n"
            "  JOIN novra_ven.equipe_venda_usuario evu ON evu.id_equipe_venda = ev.id_equipe_venda AND evu.username = r.usuario_visto\n");
    // Both sides are cut to the day, so a list dated exactly 90 days ago is still offered whatever
    // the hour, and one of 91 days is not.
    sql += QStringLiteral(" WHERE r.numero_lacre IS NULL\n"
                          "   AND TRUNC(r.data) >= TRUNC(SYSDATE) - 90");
    if (porNumero)
        sql += QStringLiteral("\n   AND r.sequencial_romaneio = :sequencial_romaneio");
    return sql;
}

void TF_DigitacaoPedidoSelecionaRomaneio::SpeedButton1Click()
{
    SetActiveControl(NumEdit1);
    if (!F_PesquisaGlobal5)
        return;
    const QVariant escolha = F_PesquisaGlobal5->Open(SqlRomaneios(false), 1, 2, 1, pgWordSearch);
    // A lookup closed without a choice leaves the number already typed.
    if (!escolha.isNull() && !escolha.toString().isEmpty())
        NumEdit1->SetValue(escolha.toDouble());
}

void TF_DigitacaoPedidoSelecionaRomaneio::B_SairClick(QObject *)
{
    auto q = NovaConsulta(SqlRomaneios(true));
    q->ParamByName(QStringLiteral("sequencial_romaneio"))->SetAsFloat(NumEdit1->Value());
    q->Open();
    // Returning here keeps the form open with cancela still true, so the user can correct the
    // number.
    if (q->IsEmpty()) {
        MessageBox(QStringLiteral("Atenção! Romaneio não encontrado."), QStringLiteral("Informação"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (m_tela) {
        // Going through qint64 keeps the digits whole: QString::number on the double 1234567 would
        // give "1.23457e+06".
        m_tela->sequencial_romaneio = QString::number(qint64(NumEdit1->Value()));
        m_tela->existe_romaneio = true;
    }
    // Both flags are set before Close because FormClose reads m_confirmado.
    cancela = false;
    m_confirmado = true;
    Close();
}

// Esc leaves as Cancel does: only Ok hands a load list over.
void TF_DigitacaoPedidoSelecionaRomaneio::Sair1Click(QObject *) { SpeedButton3Click(); }

void TF_DigitacaoPedidoSelecionaRomaneio::SpeedButton3Click()
{
    cancela = true;
    Close();
}

void TF_DigitacaoPedidoSelecionaRomaneio::FormClose(TCloseAction &action)
{
    TF_Single_Form5::FormClose(action);
    if (!m_confirmado)
        cancela = true;
}
