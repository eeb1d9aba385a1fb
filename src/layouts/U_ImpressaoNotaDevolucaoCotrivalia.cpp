/*
 * Describes a single return-invoice form and hands it to ImprimeNotasDevolucao with the screen and
 * the printer. It stores no hooks and fills in no continuation settings, so those stay at the
 * defaults of FormularioDevolucao.
 */
#include "layouts/U_ImpressaoNotaDevolucaoCotrivalia.h"

namespace layout {

FormularioDevolucao FormularioDevolucaoCotrivalia()
{
    FormularioDevolucao f;
    f.nome = QStringLiteral("ImpressaoNotaDevolucaoCotrivalia");
    f.linhas = 66;
    f.colunas = 160;
    f.lpp = TLpp::Seis;
    f.spooler = true;
    // Thirteen lines from row 21 end at row 33, ahead of the totals at row 41; moving either block
    // means checking this figure.
    f.capacidade = 13;
    f.semHora = f.semTipoNota = f.semSubstituicao = true;
    f.marca = {4, 96};
    f.numero = {4, 128};
    f.natureza = {9, 1};
    f.fonteNatureza = TFonte::comp17;
    f.operacao = {9, 52};
    f.nome_ = {12, 1};
    f.documento = {12, 96};
    f.emissao = {12, 138};
    f.endereco = {14, 1};
    f.bairro = {14, 83};
    f.cep = {14, 111};
    f.entrada = {14, 138};
    f.cidade = {16, 1};
    f.fone = {16, 68};
    f.uf = {16, 89};
    f.inscricao = {16, 96};
    f.linhaItens = 21;
    f.cCod = 1, f.cDesc = 9, f.cClas = 76, f.cCst = 84, f.cUn = 93, f.cPeso = 97, f.cUnit = 108, f.cTotal = 127, f.cAliq = 145;
    f.formatoCodigo = QStringLiteral("#####");
    f.largCodigo = 5;
    f.cDescDesconto = 11, f.cValorDesconto = 135, f.cObs = 8;
    // Pieces of 141 characters from column 11 end at column 151, inside the 160 of the page; a
    // text of 300 would take three lines: 141, 141 and 18.
    f.cAdicional = 11, f.pedacoAdicional = 141;
    f.linhaTotais1 = 41, f.linhaTotais2 = 43;
    ColunasTotais(f, {19, 50, 85, 115, 140}, {19, 54, 85, 115, 140});
    f.transp = {46, 2}, f.tipoFrete = {46, 73}, f.placa = {46, 79}, f.cgcTransp = {46, 105};
    f.endTransp = {48, 2}, f.cidTransp = {48, 70}, f.ufTransp = {48, 97}, f.ieTransp = {48, 105};
    f.volumes = {50, 11}, f.especie = {50, 20}, f.bruto = {50, 105}, f.liquido = {50, 138};
    return f;
}

}  // namespace layout

void ImpressaoNotaDevolucaoCotrivalia(void *tela, TRDprint *impressora)
{
    layout::ImprimeNotasDevolucao(tela, impressora, layout::FormularioDevolucaoCotrivalia());
}

// This exported name keeps the function's capitals, and has to match the header letter for letter.
NOVRA_LEIAUTE_EXPORTADO(ex_ImpressaoNotaDevolucaoCotrivalia, ImpressaoNotaDevolucaoCotrivalia)
