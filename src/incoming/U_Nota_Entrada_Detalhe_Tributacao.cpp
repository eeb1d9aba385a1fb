// The "Imp&ostos" tab of the incoming-invoice detail: the nature of operation the tax lines are
// shown for, with its scope checks against the note's states, the book observation of a typed
// line, and "Processar", which deletes the note's generated tax lines and generates them again
// in one unit of work: a failure leaves the old lines, and a transaction the caller has open
// stays the caller's.
#include "db/DatabaseError.h"
#include "framework/UnidadeTrabalho.h"
#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/U_Nota_Entrada_Novo.h"
#include "module/U_NOVRA.h"
#include "vcl/Controls.h"
#include "vcl/Dialogs.h"
#include "vcl/FormBuilder.h"
#include "vcl/Forms.h"

namespace {

QString campoTexto(TDataSet *n, const char *c)
{
    TField *f = n->FindField(QString::fromLatin1(c));
    return f ? f->AsString().trimmed() : QString();
}

}  // namespace

void TF_Nota_Entrada_Detalhe_Novo::montaTributacao()
{
    TFormBuilder n(GrIcmsIpi);
    b_gera_tributacao = n.Botao(QStringLiteral("Processar"), "b_gera_tributacao");
    b_gera_tributacao->setEnabled(false);
    b_gera_tributacao->OnClick = [this](QObject *s) { b_gera_tributacaoClick(s); };
    Edit1->OnExit = [this](QObject *s) { Edit1Exit(s); };
}

void TF_Nota_Entrada_Detalhe_Novo::b_gera_tributacaoClick(QObject *)
{
    if (!b_gera_tributacao->isEnabled())
        return;
    const QVariant nota = NotaImportadaXML ? QVariant(SequenceNotaEntradaImportacao)
                                           : MainTable->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->Value();
    {
        const TWaitCursor espera;
        UnidadeTrabalho unidade(Q_Item_Entrada->database(), QStringLiteral("NOVRA_GERA_TRIBUTACAO"));
        regeraTributacaoGerada(nota);
        unidade.confirma();
    }
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ CODIGO_NATUREZA_OPERACAO FROM NOVRA_MAT.TRIBUTACAO_ENTRADA\n"
                                         " WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA AND CODIGO_NATUREZA_OPERACAO IS NOT NULL\n"
                                         " ORDER BY CODIGO_TIPO_IMPOSTO, SEQUENCIAL_TRIBUTACAO_ENTRADA"));
    q->ParamByName(QStringLiteral("NOTA"))->SetValue(nota);
    q->Open();
    if (!q->IsEmpty())
        Edit1->setText(q->Fields(0)->AsString());
    if (!Edit1->text().trimmed().isEmpty())
        Edit1Exit(Edit1);
}

void TF_Nota_Entrada_Detalhe_Novo::Edit1Exit(QObject *)
{
    const QString texto = Edit1->text().trimmed();
    b_gera_tributacao->setEnabled(!texto.isEmpty() && texto != QLatin1String("0"));
    if (texto.isEmpty())
        return;
    auto foca = [this] {
        if (Edit1->isVisible() && Edit1->isEnabled()) {
            Edit1->setFocus();
            return true;
        }
        return false;
    };
    bool numero = false;
    const double codigo = texto.toDouble(&numero);
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ TIPO_NATUREZA, DESCRICAO NOME FROM NOVRA_MAT.NATUREZA_OPERACAO\n"
                                         " WHERE CODIGO_NATUREZA_OPERACAO = :CODIGO"));
    q->ParamByName(QStringLiteral("CODIGO"))->SetAsFloat(numero ? codigo : -1);
    q->Open();
    if (q->IsEmpty()) {
        MessageBox(QStringLiteral("CFOP inexistente !"), QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
        encontrouDivergencia = true;
        if (foca())
            return;
    } else {
        TDataSet *n = MainTable;
        const QString tipo = q->Fields(0)->AsString().trimmed();
        const bool frete = n->FieldByName(QStringLiteral("EH_FRETE"))->AsInteger() != 0;
        if (!frete && ValorConfiguracao(QStringLiteral("codigo_pais_empresa")).toInt() != 5860) {
            const QString ufEmpresa = campoTexto(n, "UF_EMPRESA"), ufEmitente = campoTexto(n, "UF_CLIENTE_FORNECEDOR");
            QString erro;
            bool mostraAba = false;
            if (ufEmpresa == ufEmitente && tipo != QLatin1String("DE")) {
                erro = QStringLiteral("Não pode utilizar esta CFOP, pois não é de Dentro do Estado!");
            } else if (ufEmitente == QLatin1String("EX") && tipo != QLatin1String("EI")) {
                erro = QStringLiteral("Não pode utilizar esta CFOP, pois não é Exportação/Importação !");
            } else if (ufEmpresa != ufEmitente && tipo != QLatin1String("FE") && ufEmitente != QLatin1String("EX")) {
                erro = QStringLiteral("Não pode utilizar esta CFOP, pois não é Fora do Estado!");
                mostraAba = true;
            }
            if (!erro.isEmpty()) {
                MessageBox(erro, QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
                encontrouDivergencia = true;
                if (mostraAba)
                    PageControl1->SetActivePage(TabSheetImpostos);
                if (foca())
                    return;
            }
        }
        lblNatureza->setText(q->Fields(1)->AsString());
    }
}

QVariant TF_Nota_Entrada_Detalhe_Novo::Observacao_Imposto(double Codigo_empresa, double Tipo_Tributacao, double Tipo_Imposto, double cfop)
{
    // A row of the company itself comes before one that applies to every company.
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ OBSERVACAO FROM NOVRA_MAT.OBSERVACAO_IMPOSTO\n"
                                         " WHERE SEQUENCIAL_NATUREZA_OPERACAO = :CFOP AND CODIGO_TIPO_IMPOSTO = :IMPOSTO\n"
                                         "   AND CODIGO_TIPO_TRIBUTACAO = :TRIBUTACAO AND NVL(CODIGO_EMPRESA, :EMPRESA) = :EMPRESA\n"
                                         " ORDER BY CASE WHEN CODIGO_EMPRESA IS NULL THEN 1 ELSE 0 END, ID_OBSERVACAO_IMPOSTO"));
    q->ParamByName(QStringLiteral("CFOP"))->SetAsFloat(cfop);
    q->ParamByName(QStringLiteral("IMPOSTO"))->SetAsFloat(Tipo_Imposto);
    q->ParamByName(QStringLiteral("TRIBUTACAO"))->SetAsFloat(Tipo_Tributacao);
    q->ParamByName(QStringLiteral("EMPRESA"))->SetAsFloat(Codigo_empresa);
    q->Open();
    return q->IsEmpty() ? QVariant(QString()) : q->Fields(0)->Value();
}
