// The invoiced notes' way into the load list's paper freight bills: shown when freight export is
// configured or the load list's carrier is one of the firm's transport companies.
#include "billing/U_Faturamento.h"
#include "billing/U_nota_faturada.h"
#include "module/U_NOVRA.h"
#include "transport/freight/U_GerarFrete.h"
#include "vcl/Dialogs.h"

#include <memory>

// The button starts hidden; AtualizaExportacaoFrete later decides whether it shows and with which
// caption, so that method has to run once the load list is known.
void TF_Nota_Faturada::criaExportacaoFrete()
{
    b_Exportacao_Frete = ToolBar1->AddButton(QStringLiteral("b_Exportacao_Frete"), QStringLiteral("Gerar CTRC"));
    b_Exportacao_Frete->hide();
    b_Exportacao_Frete->OnClick = [this](QObject *s) { b_Exportacao_FreteClick(s); };
}

// One SELECT from DUAL gives exactly one row with both counts, so the fields are read without an
// empty check even when the load list has no notes.
void TF_Nota_Faturada::AtualizaExportacaoFrete()
{
    const double romaneio = romaneioAtual();
    auto q = NovaConsulta(QStringLiteral(
        "SELECT /*PRG#4492*/\n"
        "  (SELECT COUNT(*) FROM NOVRA_VEN.ROMANEIO R JOIN NOVRA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA\n"
        "     JOIN NOVRA_FIS.EMPRESA E ON NOVRA.SO_NUMERO(NVL(E.CGC, E.CNPJ)) = NOVRA.SO_NUMERO(T.CGC) AND E.RAMO_ATIVIDADE = 'TRAN'\n"
        "    WHERE R.SEQUENCIAL_ROMANEIO = :ROMANEIO) TRANSPORTADORA_PROPRIA,\n"
        "  (SELECT COUNT(*) FROM NOVRA_MAT.NOTA_SAIDA N\n"
        "    WHERE N.SEQUENCIAL_ROMANEIO = :ROMANEIO AND NVL(N.SITUACAO, ' ') NOT IN ('C', 'R')\n"
        "      AND NOT EXISTS (SELECT 1 FROM NOVRA_PEC.FRETE_CTRC F WHERE F.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA)\n"
        "      AND NOT EXISTS (SELECT 1 FROM NOVRA_PEC.FRETE_CTRC_NOTA X WHERE X.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA)) SEM_FRETE\n"
        "  FROM DUAL"));
    q->ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(romaneio);
    q->Open();
    const bool visivel = ValorConfiguracao(QStringLiteral("EXPORTACAO_FRETE")).toInt() == 1 || q->FieldByName(QStringLiteral("TRANSPORTADORA_PROPRIA"))->AsInteger() > 0;
    b_Exportacao_Frete->setVisible(visivel);
    // The caption is also the state b_Exportacao_FreteClick compares, so the texts must change
    // together. With five valid notes, four of them already on a freight bill, SEM_FRETE is 1 and
    // the caption "Gerar CTRC"; with all five on one it is 0 and the caption "CTRC".
    b_Exportacao_Frete->SetCaption(q->FieldByName(QStringLiteral("SEM_FRETE"))->AsInteger() > 0 ? QStringLiteral("Gerar CTRC") : QStringLiteral("CTRC"));
}

void TF_Nota_Faturada::b_Exportacao_FreteClick(QObject *)
{
    if (DBGrid1->SelectedRows().empty()) {
        MessageBox(QStringLiteral("ATENÇÃO: É necessário selecionar a(s) nota(s) !"), Caption(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The caption is evaluated again however the opened form ends.
    struct Reavalia {
        TF_Nota_Faturada *f;
        // Runs on either return below and on an exception. Declared after the selection check, so
        // a refusal costs no query, and before opcoes, so the options form is destroyed before the
        // counts are read.
        ~Reavalia() { f->AtualizaExportacaoFrete(); }
    } reavalia{this};
    if (b_Exportacao_Frete->Caption() == QLatin1String("Gerar CTRC")) {
        AbreGerarFrete(this);
        return;
    }
    std::unique_ptr<TF_Nota_Faturada_CTRC> opcoes(CreateForm<TF_Nota_Faturada_CTRC>(this));
    opcoes->ShowModal();
}
