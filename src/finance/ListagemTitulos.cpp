/*
 * Builds a printable listing of titles in code and shows it in a preview. The constructor lays out
 * the header, detail, summary and footer bands from a ModeloListagem and ties the report to the
 * caller's dataset. MarcaEstados() copies check boxes into the header marks, so it has to run
 * before Visualiza() for the preview to show their current state. The user text and the logo are
 * filled later, by the report's BeforePrint handler.
 */
#include "finance/ListagemTitulos.h"

#include "db/DataSet.h"
#include "framework/U_Preview.h"
#include "module/U_NOVRA.h"
#include "vcl/Controls.h"

TListagemTitulos::TListagemTitulos(QObject *owner, TDataSet *dados, const ModeloListagem &modelo) : m_dados(dados)
{
    Relatorio = new TppReport(owner);
    Relatorio->DataSet = dados;
    Relatorio->ReportTitle = modelo.titulo;
    Relatorio->Page.LeftMargin = Relatorio->Page.TopMargin = 6.35;
    Relatorio->Page.RightMargin = Relatorio->Page.BottomMargin = 6.35;
    TReportBand *cabecalho = Relatorio->Band(TBandType::rbPageHeader);
    cabecalho->Height = 30;
    Logotipo = new TReportImage(cabecalho);
    Logotipo->Width = 30;
    Logotipo->Height = 15;
    auto *titulo = new TReportLabel(cabecalho, modelo.titulo);
    titulo->Left = 40;
    titulo->Width = 120;
    double left = 40;
    // Each mark takes a step of 28: an empty box at left and its text 5 further on, so the first
    // pair stands at 40 and 45 and the second at 68 and 73. The boxes are kept in the model's
    // order, which MarcaEstados() relies on.
    for (const QString &texto : modelo.marcas) {
        auto *caixa = new TReportLabel(cabecalho);
        caixa->Left = left;
        caixa->Top = 8;
        caixa->Width = 4;
        auto *rotulo = new TReportLabel(cabecalho, texto);
        rotulo->Left = left + 5;
        rotulo->Top = 8;
        rotulo->Width = 22;
        Marcas << caixa;
        left += 28;
    }
    auto *rotuloEmpresa = new TReportLabel(cabecalho, QStringLiteral("Empresa:"));
    rotuloEmpresa->Left = 40;
    rotuloEmpresa->Top = 14;
    Empresa = new TReportLabel(cabecalho);
    Empresa->Left = 58;
    Empresa->Top = 14;
    Empresa->Width = 120;

    TReportBand *detalhe = Relatorio->Band(TBandType::rbDetail);
    detalhe->Height = 4.5;
    TReportBand *resumo = Relatorio->Band(TBandType::rbSummary);
    resumo->Height = 6;
    auto *total = new TReportLabel(resumo, QStringLiteral("Total"));
    total->Left = modelo.totalLeft;
    for (const ColunaListagem &c : modelo.colunas) {
        auto *t = new TReportLabel(cabecalho, QString::fromUtf8(c.titulo));
        t->Left = c.left;
        t->Top = 24;
        t->Width = c.width;
        auto *d = new TReportDBText(detalhe, QString::fromLatin1(c.campo));
        d->Left = c.left;
        d->Width = c.width;
        if (c.valor) {
            d->DisplayFormat = QStringLiteral("##,##0.00");
            d->Alignment = t->Alignment = TAlignment::taRightJustify;
            auto *soma = new TReportDBCalc(resumo, QString::fromLatin1(c.campo));
            soma->DisplayFormat = QStringLiteral("##,##0.00");
            soma->Left = c.left;
            soma->Width = c.width;
            soma->Alignment = TAlignment::taRightJustify;
        }
    }
    TReportBand *rodape = Relatorio->Band(TBandType::rbPageFooter);
    rodape->Height = 6;
    Rodape = new TReportLabel(rodape, modelo.rodape);
    Rodape->Width = modelo.rodapeWidth;
    auto *emissao = new TReportSysData(rodape, TSysDataKind::sdDateTime);
    emissao->Text = QStringLiteral("Emissão: ");
    emissao->DisplayFormat = QStringLiteral("mm/dd/yyyy h:nn:ss");
    emissao->Left = modelo.emissaoLeft;
    emissao->Width = 50;
    auto *pagina = new TReportSysData(rodape, TSysDataKind::sdPageNumber);
    pagina->Left = 100;
    pagina->Width = 20;
    Usuario = new TReportLabel(rodape);
    Usuario->Left = 130;
    Usuario->Width = 66;
    // The handler captures this, so the listing must outlive the printing of its report. The
    // usuario function is copied into it, so the model itself may be gone by then.
    Relatorio->BeforePrint = [this, usuario = modelo.usuario](TCustomReport *) {
        if (usuario)
            Usuario->Caption = usuario();
        // The flag is set before the logo is fetched, so a company without one is asked for once
        // and not at each print.
        if (!m_logotipoCarregado) {
            m_logotipoCarregado = true;
            if (auto logo = LogotipoEmpresa())
                Logotipo->Picture = *logo;
        }
    };
}

void TListagemTitulos::MarcaEstados(const QList<TCheckBox *> &caixas)
{
    // The shorter list ends the loop: with four marks and three boxes the fourth mark keeps its
    // caption.
    for (int i = 0; i < Marcas.size() && i < caixas.size(); ++i)
        Marcas[i]->Caption = caixas[i]->Checked() ? QStringLiteral("X") : QString();
}

void TListagemTitulos::Visualiza(QWidget *owner)
{
    m_dados->DisableControls();
    auto *preview = new TF_Preview(owner);
    try {
        preview->Execute(Relatorio);
    } catch (...) {
        delete preview;
        m_dados->EnableControls();
        throw;
    }
    delete preview;
    m_dados->EnableControls();
}
